#pragma once
// Makes a lying pickup catch the eye: its look turns about the vertical axis and bobs a little.
// It runs on game time, so pickups stand still while the game is paused.
#include "engine/core/Component.h"

namespace content {

class PickupSpin : public engine::Component {
 public:
  float degreesPerSecond = 120.0f;
  float bobHeight = 0.12f;
  float bobSeconds = 1.4f;
  // The height the bob swings about.
  float restHeight = 0.5f;
  // Leans the look towards the camera, so a cut stone seen from above still shows its facets.
  float tiltDegrees = 0;
  // Pickups lying side by side should not bob in step.
  float phase = 0;

 protected:
  void OnFrame() override;

 private:
  float angle_ = 0;
  float time_ = 0;
};

}  // namespace content
