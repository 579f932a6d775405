#pragma once
// Scaffolding for the interface tests: an engine with one canvas on the default 540 x 960
// screen against a 1080 x 1920 reference (half a pixel per canvas unit, the canvas's centre at
// pixel (270, 480)), element builders, and pointer gestures that go through the input service
// and whole frames, as a player's would.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"

namespace UiTest {

// Pixel of a canvas point (canvas units from the centre) on the default screen.
inline glm::vec2 Pixel(glm::vec2 canvasPoint) {
  return glm::vec2(270.0f, 480.0f) + canvasPoint * 0.5f;
}

class UiTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }

  // A fixed-size element centred on `centre` (canvas units from its parent's centre).
  engine::RectTransform& Element(const std::string& name, glm::vec2 centre, glm::vec2 size,
                                 engine::Transform* parent = nullptr) {
    engine::RectTransform& rect =
        engine::CreateUiElement(name, parent ? parent : &canvasObject.transform());
    rect.Place(glm::vec2(0.5f), centre, size);
    return rect;
  }
  engine::Image& ImageAt(const std::string& name, glm::vec2 centre, glm::vec2 size,
                         engine::Transform* parent = nullptr) {
    return Element(name, centre, size, parent).sceneObject().AddComponent<engine::Image>();
  }

  // Gestures in screen pixels, each followed by a frame.
  void Press(glm::vec2 pixel) {
    engine::Input().InjectPointerDown(pixel);
    Frames();
  }
  void MoveTo(glm::vec2 pixel) {
    engine::Input().InjectPointerMove(pixel);
    Frames();
  }
  void Release(glm::vec2 pixel) {
    engine::Input().InjectPointerUp(pixel);
    Frames();
  }
  // Down and up between two frames.
  void Tap(glm::vec2 pixel) {
    engine::Input().InjectPointerDown(pixel);
    engine::Input().InjectPointerUp(pixel);
    Frames();
  }

  engine::Engine engine;
  engine::SceneObject& canvasObject = engine::CreateObject("Canvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
};

}  // namespace UiTest
