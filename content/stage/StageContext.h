#pragma once
// What the stage scene builder hands to the builders of each gameplay area (player, pickups and
// skills, enemies, arena, boss). The stage builder makes the camera, the canvas with its
// head-up display and panels, the joystick and the managers of the stage flow first, then calls
// each area's builder with this context, in a fixed order (arena, player, progression, enemies,
// boss), so later builders can find what earlier ones made through the managers' instances.
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Canvas.h"

namespace content {

// The look of one stage: each stage has its own ground and mood.
struct StageTheme {
  glm::vec4 ground{0.45f, 0.62f, 0.38f, 1.0f};
  glm::vec4 groundDetail{0.38f, 0.55f, 0.32f, 1.0f};
  glm::vec4 sky{0.55f, 0.75f, 0.95f, 1.0f};
  glm::vec4 accent{1.0f, 0.8f, 0.2f, 1.0f};
  // Index into the prop sets (trees, rocks, crystals ...).
  int propSet = 0;
};

struct StageContext {
  // 1..levelCountOfGame; also the scene index.
  int stageNumber = 1;
  StageTheme theme;
  // The canvas of the head-up display and panels (reference resolution 1080 x 1920 portrait).
  engine::Ref<engine::Canvas> canvas;
  // Where area builders add their own HUD widgets (e.g. the level bar); it sits under the top
  // bar of the stage HUD, below panels so panels cover it.
  engine::Ref<engine::SceneObject> hudLayer;
  // The on-screen joystick the player steers with.
  engine::Ref<engine::Joystick> joystick;
  // The scene object holding the game camera (Camera, CameraRig and CameraHandler).
  engine::Ref<engine::SceneObject> camera;
};

}  // namespace content
