/*
 * Poses the character's bones once per frame from the animator's parameters and a little state of
 * its own. Pose reads the triggers first, then advances the run, breath and punch clocks, and last
 * writes the bones. Every rotation is set afresh from those clocks rather than added to the
 * previous one, so errors do not build up. AdvancePunch must run before the arms are posed,
 * because it updates the cocked_ weight they blend with.
 */
#include "content/player/PlayerRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace content {
namespace {

constexpr float kRunStride = 11.0f;    // radians of the stride cycle per second
constexpr float kRunBlendRate = 8.0f;  // per second, into and out of the run
constexpr float kLegSwing = 32.0f;     // degrees
constexpr float kArmPump = 18.0f;      // degrees
constexpr float kRunLean = 8.0f;       // degrees
constexpr float kRunBob = 0.07f;       // units
constexpr float kBreathRate = 2.2f;    // radians per second
constexpr float kBreathBob = 0.015f;   // units
constexpr float kPunchTwist = 18.0f;   // degrees of torso yaw at full cock
constexpr float kCockedUpperArm = -12.0f;
constexpr float kCockedElbow = -128.0f;

glm::quat Around(glm::vec3 axis, float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Eases in and out with no speed at either end: 0.25 gives 0.156, 0.5 gives 0.5. Input outside 0
// to 1 is clamped.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Moves by at most step and stops at the goal, so a long frame cannot overshoot.
float Approach(float value, float goal, float step) {
  if (value < goal) return std::min(goal, value + step);
  return std::max(goal, value - step);
}

}  // namespace

void PlayerRig::ReadTriggers(engine::Animator& animator) {
  if (animator.ConsumeTrigger("attack")) {
    const float speed = animator.GetFloat("attackSpeed");
    // A speed of 0 or less counts as 1, which keeps the divisions below finite. At speed 2 with a
    // delay of 0.12 the wind-up lasts 0.06 s, the strike 0.0625 s and the return 0.125 s.
    const float s = speed > 0.0f ? speed : 1.0f;
    punch_ = Punch{true,
                   animator.GetBool("isLeft"),
                   0.0f,
                   punchAnimDelay_ / s,
                   1.0f / (8.0f * s),
                   1.0f / (4.0f * s)};
  }
  // Read after "attack", so when both triggers are set in one frame the new punch is cancelled.
  if (animator.ConsumeTrigger("idle")) punch_.active = false;
}

float PlayerRig::AdvancePunch(float deltaTime) {
  if (!punch_.active) {
    cocked_ = Approach(cocked_, 0.0f, deltaTime * 8.0f);
    return cocked_;
  }
  punch_.elapsed += deltaTime;
  const float e = punch_.elapsed;
  if (e < punch_.windUp) {
    cocked_ = Smooth(punch_.windUp > 0 ? e / punch_.windUp : 1.0f);
    return cocked_;
  }
  // The arm drops back to the guard at once when the strike starts; from here on only the torso
  // twist plays on.
  cocked_ = 0.0f;
  const float strikeEnd = punch_.windUp + punch_.strike;
  // The twist runs from 1 through 0 at mid-strike to -1, then the return below brings it back to
  // 0. After that the punch stays active without twist until "idle" arrives.
  if (e < strikeEnd) return 1.0f - 2.0f * Smooth((e - punch_.windUp) / punch_.strike);
  const float backEnd = strikeEnd + punch_.back;
  if (e < backEnd) return -1.0f + Smooth((e - strikeEnd) / punch_.back);
  return 0.0f;
}

void PlayerRig::PoseArm(const PlayerArmBones& arm, float side, float pump, float cocked) {
  if (!arm.upperArm || !arm.forearm) return;
  // At a cocked weight of 1 the pump has no say left. With a pump of 18 the upper arm stands at
  // -17 degrees, and half cocked at -14.5.
  const float upper = glm::mix(kGuardUpperArm + pump, kCockedUpperArm, cocked);
  const float elbow = glm::mix(kGuardElbow, kCockedElbow, cocked);
  // Roll the elbows out a little and bring the fists in towards the chin.
  arm.upperArm->transform().SetLocalRotation(Around({0, 0, 1}, -side * kGuardRoll) *
                                             Around({1, 0, 0}, upper));
  arm.forearm->transform().SetLocalRotation(Around({1, 0, 0}, elbow));
  if (arm.hand) arm.hand->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void PlayerRig::Pose(engine::Animator& animator, float deltaTime) {
  ReadTriggers(animator);
  const bool running = animator.GetBool("isRunning");
  const glm::vec2 direction(-animator.GetFloat("x"), animator.GetFloat("y"));
  // A near-zero direction keeps the last one, so the legs settle along the old run line and
  // normalize never gets a zero vector.
  if (glm::length(direction) > 0.01f) runDirection_ = glm::normalize(direction);

  runBlend_ = Approach(runBlend_, running ? 1.0f : 0.0f, deltaTime * kRunBlendRate);
  // While the run fades out, the stride slows with the blend instead of stopping dead. Wrapping at
  // a full turn leaves the sine unbroken and keeps the float small enough to stay precise.
  runPhase_ = std::fmod(runPhase_ + deltaTime * kRunStride * (running ? 1.0f : runBlend_),
                        2.0f * glm::pi<float>());
  breath_ = std::fmod(breath_ + deltaTime * kBreathRate, 2.0f * glm::pi<float>());
  const float twist = AdvancePunch(deltaTime);
  const bool leftPunches = punch_.active && punch_.left;
  const bool rightPunches = punch_.active && !punch_.left;
  const float punchSide = leftPunches ? -1.0f : 1.0f;

  // Legs swing about the axis across the run direction (in the body's own frame).
  const glm::vec3 across(runDirection_.y, 0.0f, -runDirection_.x);
  const float swing = std::sin(runPhase_) * kLegSwing * runBlend_;
  if (bones_.leftLeg) bones_.leftLeg->transform().SetLocalRotation(Around(across, -swing));
  if (bones_.rightLeg) bones_.rightLeg->transform().SetLocalRotation(Around(across, swing));

  if (bones_.torso) {
    // The absolute sine lifts the body twice per stride cycle, once for each leg's swing.
    // Breathing takes over as the run blend falls to 0.
    const float bob = std::abs(std::sin(runPhase_)) * kRunBob * runBlend_ +
                      std::sin(breath_) * kBreathBob * (1.0f - runBlend_);
    bones_.torso->transform().SetLocalPosition({0.0f, bones_.hipHeight + bob, 0.0f});
    const float yaw = punchSide * kPunchTwist * twist;
    bones_.torso->transform().SetLocalRotation(Around({0, 1, 0}, yaw) *
                                               Around(across, kRunLean * runBlend_));
    if (bones_.head) {
      // The head keeps its eyes on the target while the shoulders turn.
      bones_.head->transform().SetLocalRotation(Around({0, 1, 0}, -0.6f * yaw));
    }
  }

  const float pump = std::sin(runPhase_) * kArmPump * runBlend_;
  PoseArm(bones_.rightArm, 1.0f, -pump, rightPunches ? cocked_ : 0.0f);
  PoseArm(bones_.leftArm, -1.0f, pump, leftPunches ? cocked_ : 0.0f);
}

}  // namespace content
