#pragma once
// A canvas: the root of a user interface drawn over the game. Its elements are the scene
// objects below it; it measures them in canvas units, which it maps onto the screen with its
// scale factor. It sits on a root scene object (a canvas below another canvas is just part of
// that one).
//
// Scaling: with ScaleWithScreenSize the canvas keeps `referenceResolution` units across the
// screen's width (match 0), its height (match 1), or a blend between the two (measured in
// doublings, so a blend of 0.5 splits the difference evenly); ConstantPixelSize uses
// `constantScaleFactor` pixels per unit. The canvas's own rectangle is the screen in canvas
// units, centred on the screen.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  // Higher orders draw later (on top) and are hit first.
  int sortOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  float constantScaleFactor = 1.0f;

  static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The screen in canvas units.
  glm::vec2 size() const;
  RectTransform& rectTransform();
  // Not below another canvas.
  bool isRootCanvas() const;

  // Fits the canvas to the screen: its rectangle, and its transform at the screen centre with
  // the scale factor. The interface does it every frame.
  void UpdatePlacement();
  // Where the canvas's local units lie on the screen.
  Affine2D placement() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;
};

}  // namespace engine
