#pragma once
// Makes a lying pickup catch the eye: its look turns about the vertical axis and bobs a little.
// It runs on game time, so pickups stand still while the game is paused.
//
// A stage holds thousands of gems and the camera sees a few hundred, so every look is turned
// in one place, the PickupSpinner, and only those in (or near) the main camera's view are
// written. A look's pose is a function of how long it has spun, so one that comes into view
// shows the pose it would have had all along: no jump, and nothing to catch up. A look found in
// view is taken to stay there for a few frames (at worst it is posed a little longer than
// needed); one out of view is tested every frame, so it is never shown unposed.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineService.h"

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

  // Writes the look's pose after `seconds` of spinning.
  void PoseAt(double seconds);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PickupSpinner;
  // Spinning time survives a rest in the pool, as the clock of an object that was only away.
  double startedAt_ = 0;  // the spinner's clock when it would have started spinning
  double spun_ = 0;       // seconds spun before it was last disabled
  size_t slot_ = 0;       // its place in the spinner's list
  // The lean's half-angle cosine and sine, worked out again only when the lean is changed.
  float tiltOf_ = 0;
  float tiltCos_ = 1;
  float tiltSin_ = 0;
};

// Turns the enabled pickup looks once per frame, in the animation phase.
class PickupSpinner : public engine::EngineService {
 public:
  // How far round a look's pivot its parts and bob reach, and the room beyond the view's edge
  // so a look carried or walked into view has been posed before it shows.
  static constexpr float kReach = 0.8f;
  static constexpr float kViewMargin = 2.0f;
  // Frames a look found in view is posed before it is tested again.
  static constexpr int kSeenFrames = 4;

  int order() const override { return engine::service_order::kAnimation + 1; }
  void Animate() override;

  void Add(PickupSpin& spin);
  void Remove(PickupSpin& spin);
  double clock() const { return clock_; }
  size_t count() const { return spins_.size(); }

 private:
  struct Entry {
    PickupSpin* spin;
    int seenFor;  // frames left before the view test is made again
  };
  std::vector<Entry> spins_;
  double clock_ = 0;  // scaled seconds since the spinner began
};

// The current engine's spinner (added on first use).
PickupSpinner& Spinner();

}  // namespace content
