/*
 * Poses an arm made of a chain of separate segments. SetArmBonesToAnim spreads the chain over the
 * animated arm bones, while SetArmPosition stretches it from the arm bone towards a point with a
 * sideways bulge; each sets segment positions afresh, so the later call wins. Both pass through
 * ApplyScale, which stretches the chain away from the shoulder. Init records the resting sizes
 * that the upgrade pulse grows from and returns to, so it should run before OnUpgraded.
 */
#include "player/PlayerArm.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "player/MovementHandler.h"

namespace {

// Measured on the squared length, not on the length itself.
constexpr float kScaleTolerance = 0.001f;

}  // namespace

void PlayerArm::Init() {
  // Clearing first lets Init run again after the chain changes. A missing segment still gets an
  // entry so that indexes stay aligned with armBones. Running it in the middle of a pulse would
  // record a swollen size as the resting one.
  scales.clear();
  for (const auto& segment : armBones) {
    scales.push_back(segment ? segment->transform().localScale() : glm::vec3(1.0f));
  }
}

void PlayerArm::ApplyScale(engine::Transform& segment) const {
  const float squared = glm::dot(_scale, _scale);
  if (std::abs(squared - 1.0f) <= kScaleTolerance || !sholderBone) return;
  const glm::vec3 shoulder = sholderBone->transform().position();
  // Scales the offset from the shoulder, not the mesh. Applying it twice would scale twice, which
  // is why callers set a fresh position just before.
  segment.SetPosition(shoulder + (segment.position() - shoulder) * _scale);
}

// Blends position and rotation alike: fraction 0 is the pose of from and 1 that of to.
void PlayerArm::PlaceBetween(engine::Transform& segment, const engine::Transform& from,
                             const engine::Transform& to, float fraction) const {
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  segment.SetPosition(glm::mix(from.position(), to.position(), clamped));
  segment.SetRotation(glm::slerp(from.rotation(), to.rotation(), clamped));
  ApplyScale(segment);
}

void PlayerArm::SetArmBonesToAnim() {
  if (!armBone || !forearmBone || !handBone || armBones.empty()) return;
  const int count = static_cast<int>(armBones.size());
  // Each half of the chain spans one bone, so a segment advances 2 / count of it. Four segments
  // sit at 0 and 0.5 of the upper arm, then 0 and 0.5 of the forearm. With five, the upper arm
  // takes three, at 0, 0.4 and 0.8, and the forearm two, at 0 and 0.4.
  const float step = 2.0f / static_cast<float>(count);
  // The upper half of the chain covers the upper arm, the rest the forearm.
  const int upper = (count + 1) / 2;
  for (int k = 0; k < count; ++k) {
    const auto& segment = armBones[static_cast<size_t>(k)];
    if (!segment) continue;
    if (k < upper) {
      PlaceBetween(segment->transform(), armBone->transform(), forearmBone->transform(),
                   static_cast<float>(k) * step);
    } else {
      PlaceBetween(segment->transform(), forearmBone->transform(), handBone->transform(),
                   static_cast<float>(k - upper) * step);
    }
  }
}

void PlayerArm::SetArmPosition(glm::vec3 pos, float volume, float currentMax) {
  if (!armBone || armBones.empty()) return;
  const int count = static_cast<int>(armBones.size());
  const glm::vec3 start = armBone->transform().position();
  const float side = isRight ? 1.0f : -1.0f;
  const float playerX = MovementHandler::instance ? MovementHandler::instance->PlayerPosition().x
                                                  : transform().position().x;
  // The turn by angle below goes around an axis along world z through this point, at the player's
  // x and the target's height.
  const glm::vec3 pivot(playerX, pos.y, pos.z);
  for (int i = 0; i < count; ++i) {
    const auto& segment = armBones[static_cast<size_t>(i)];
    if (!segment) continue;
    // Never reaches 1: with 10 segments the last sits at 0.9 of the way to pos, before scaling and
    // rotation.
    const float f = static_cast<float>(i) / static_cast<float>(count);
    const float bulge = moveCurve.Evaluate(f * currentMax);
    engine::Transform& placed = segment->transform();
    // The bulge is the curve's value times volume, pushed along world x and mirrored for the left
    // arm.
    placed.SetPosition(start + (pos - start) * f + glm::vec3(side * bulge * volume, 0.0f, 0.0f));
    ApplyScale(placed);
    // Rotation follows scaling because they use different centres; swapping them would move the
    // segments elsewhere.
    if (angle != 0.0f) placed.RotateAround(pivot, {0.0f, 0.0f, 1.0f}, angle);
  }
  // Each segment points at the next; segment meshes run along their local y, hence the turn.
  for (int i = 0; i + 1 < count; ++i) {
    const auto& segment = armBones[static_cast<size_t>(i)];
    const auto& next = armBones[static_cast<size_t>(i + 1)];
    if (!segment || !next) continue;
    engine::Transform& placed = segment->transform();
    const glm::vec3 toward = next->transform().position() - placed.position();
    // Coinciding segments give no direction to aim at, so this one keeps its rotation.
    if (glm::length(toward) <= 0.00001f) continue;
    placed.LookAt(next->transform().position());
    placed.Rotate({90.0f, 0.0f, 0.0f}, engine::Space::Self);
  }
  if (count >= 2 && armBones[static_cast<size_t>(count - 1)] &&
      armBones[static_cast<size_t>(count - 2)]) {
    // The last segment has no successor to face, so it copies the one before, which the loop has
    // just aimed.
    armBones[static_cast<size_t>(count - 1)]->transform().SetRotation(
        armBones[static_cast<size_t>(count - 2)]->transform().rotation());
  }
}

// Points from the second-last segment to the last and is not normalized; its length is their
// spacing. Zero means no direction is available, so test before normalizing.
glm::vec3 PlayerArm::GetDir() const {
  const size_t count = armBones.size();
  // The size test must come first, because count - 2 would wrap around for a shorter chain.
  if (count < 2 || !armBones[count - 1] || !armBones[count - 2]) return glm::vec3(0.0f);
  return armBones[count - 1]->transform().position() - armBones[count - 2]->transform().position();
}

void PlayerArm::OnUpgraded() {
  for (size_t i = 0; i < armBones.size(); ++i) {
    if (!armBones[i]) continue;
    // Prefers the recorded size, so an upgrade during a running pulse does not take a half-grown
    // segment as its rest. The current scale serves segments Init has not seen.
    const glm::vec3 rest = i < scales.size() ? scales[i] : armBones[i]->transform().localScale();
    // The delay grows with the index, so the swelling travels along the chain from the first
    // segment.
    StartRoutine(PulseEnum(armBones[i], static_cast<float>(i) * kPulseStagger, rest));
  }
}

// Parameters are taken by value because the routine outlives the call that started it.
engine::Routine PlayerArm::PulseEnum(engine::Ref<engine::SceneObject> segment, float delay,
                                     glm::vec3 rest) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  const glm::vec3 grown = rest * kPulseGrowth;
  for (int phase = 0; phase < 2; ++phase) {
    const glm::vec3 from = phase == 0 ? rest : grown;
    const glm::vec3 to = phase == 0 ? grown : rest;
    float t = 0.0f;
    while (t < 1.0f) {
      // Checked on every pass, as the segment may be destroyed while the routine waits.
      if (!segment) co_return;
      // Capping at 1 makes each phase end exactly on its target, so the second leaves the segment
      // at its resting size.
      t = std::min(1.0f, t + engine::Time().deltaTime() * kPulseRate);
      segment->transform().SetLocalScale(glm::mix(from, to, t));
      // Every step is shown for a frame, the fully grown one included.
      co_await engine::NextFrame{};
    }
  }
}
