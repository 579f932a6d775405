#include "content/progression/PickupSpin.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameBuilder.h"

namespace content {

void PickupSpin::PoseAt(double seconds) {
  if (tiltDegrees != tiltOf_) {
    const float half = glm::radians(tiltDegrees) * 0.5f;
    tiltCos_ = std::cos(half);
    tiltSin_ = std::sin(half);
    tiltOf_ = tiltDegrees;
  }
  // EulerToQuat({0, angle, 0}) * EulerToQuat({tilt, 0, 0}) written out: a turn about y after
  // the lean about x, one sine and cosine a frame.
  const double turns = std::fmod(degreesPerSecond * seconds / 360.0, 1.0);
  const float half = glm::pi<float>() * static_cast<float>(turns);
  const float yawCos = std::cos(half);
  const float yawSin = std::sin(half);
  const float swing =
      bobSeconds > 0 ? std::sin(glm::two_pi<float>() *
                                static_cast<float>(std::fmod(seconds / bobSeconds + phase, 1.0)))
                     : 0.0f;
  engine::Transform& look = transform();
  look.SetLocalRotation(
      glm::quat(yawCos * tiltCos_, yawCos * tiltSin_, yawSin * tiltCos_, -yawSin * tiltSin_));
  const glm::vec3 position = look.localPosition();
  look.SetLocalPosition({position.x, restHeight + bobHeight * swing, position.z});
}

void PickupSpin::OnEnabled() {
  Spinner().Add(*this);
}

void PickupSpin::OnDisabled() {
  if (auto* spinner = engine::Engine::Current().FindService<PickupSpinner>())
    spinner->Remove(*this);
}

void PickupSpinner::Add(PickupSpin& spin) {
  spin.startedAt_ = clock_ - spin.spun_;
  spin.slot_ = spins_.size();
  spins_.push_back({&spin, 0});
}

void PickupSpinner::Remove(PickupSpin& spin) {
  if (spin.slot_ >= spins_.size() || spins_[spin.slot_].spin != &spin) return;
  spin.spun_ = clock_ - spin.startedAt_;
  spins_[spin.slot_] = spins_.back();
  spins_[spin.slot_].spin->slot_ = spin.slot_;
  spins_.pop_back();
}

void PickupSpinner::Animate() {
  clock_ += engine::Time().deltaTime();
  // Last frame's view, as the rigs use: the camera follows in the render phase.
  const engine::Camera* camera = engine::Camera::main();
  const engine::ViewInfo view = camera ? engine::ViewInfo::Of(*camera) : engine::ViewInfo{};
  // A look's pose never adds or removes one, so the list holds still while it is walked.
  for (Entry& entry : spins_) {
    PickupSpin& spin = *entry.spin;
    if (entry.seenFor > 0) {
      --entry.seenFor;
    } else if (camera) {
      const engine::Transform& look = spin.transform();
      // The pivot, not the look: reading the look's world pose would only be undone by the turn.
      const engine::Transform& pivot = look.parent() ? *look.parent() : look;
      if (!view.MaySee(pivot.position(), kReach + kViewMargin)) continue;
      entry.seenFor = kSeenFrames - 1;
    }
    spin.PoseAt(clock_ - spin.startedAt_);
  }
}

PickupSpinner& Spinner() {
  return engine::Engine::Current().ServiceOrAdd<PickupSpinner>();
}

}  // namespace content
