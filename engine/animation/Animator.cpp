/*
 * Stores named parameters for a rig, runs the rig with time scaled by speed, and works out how
 * soon the next pose is needed. Enabling registers with the animation service, which then calls
 * Pose, or RunRig for an animator that has rested. Bools, floats and triggers share one list, each
 * value held as a float.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <exception>

#include <glm/glm.hpp>

#include "engine/animation/AnimationService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameBuilder.h"

namespace engine {
namespace {

// Room beyond the view's edge, so a unit walking in (or a camera sweeping over it) has been
// posed afresh before it shows.
constexpr float kViewMargin = 2.0f;

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Kind is part of the key, so a bool and a trigger of the same name are separate entries.
const Animator::Parameter* Animator::Find(std::string_view name, Kind kind) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.kind == kind && parameter.name == name) return &parameter;
  }
  return nullptr;
}

Animator::Parameter& Animator::FindOrAdd(std::string_view name, Kind kind) {
  for (Parameter& parameter : parameters_) {
    if (parameter.kind == kind && parameter.name == name) return parameter;
  }
  // Growing the list can move its entries, so a reference from an earlier call must not be kept
  // across this.
  parameters_.push_back({std::string(name), kind, 0.0f});
  return parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
  FindOrAdd(name, Kind::Bool).value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* found = Find(name, Kind::Bool);
  return found && found->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  FindOrAdd(name, Kind::Float).value = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* found = Find(name, Kind::Float);
  return found ? found->value : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  FindOrAdd(name, Kind::Trigger).value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  // Tested first so that resetting an unknown trigger does not add it.
  if (Find(name, Kind::Trigger)) FindOrAdd(name, Kind::Trigger).value = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* found = Find(name, Kind::Trigger);
  return found && found->value != 0.0f;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  if (!IsTriggerSet(name)) return false;
  ResetTrigger(name);
  return true;
}

void Animator::Pose(float frameDeltaTime) {
  RunRig(frameDeltaTime * speed);
}

int Animator::PoseInterval(const ViewInfo& view) const {
  if (offscreenInterval <= 1 && edgeInterval <= 1) return 1;
  const glm::vec3 position = transform().position();
  if (!view.MaySee(position, viewRadius + kViewMargin)) return std::max(offscreenInterval, 1);
  if (edgeInterval <= 1) return 1;
  const glm::vec4 clip = view.viewProjection * glm::vec4(position, 1.0f);
  // At or behind the camera's plane the division gives no usable screen position, though the
  // unit's radius may still reach into view, so it is posed every frame.
  if (clip.w <= 0.0f) return 1;
  const glm::vec2 screen = glm::vec2(clip) / clip.w;
  // Squared lengths spare a root. The limit is 0.6 * 0.6 = 0.36: (0.5, 0.4) gives 0.41 and counts
  // as edge, (0.5, 0.3) gives 0.34 and is posed every frame.
  return glm::dot(screen, screen) > kEdgeShare * kEdgeShare ? edgeInterval : 1;
}

void Animator::RunRig(float deltaTime) {
  if (!rig_) return;
  // Content's rig must not take the rest of the frame down with it.
  try {
    rig_->Pose(*this, deltaTime);
  } catch (const std::exception& error) {
    // Logged at each failing pose; the rig stays set and is tried again next time.
    Log::Error(sceneObject().name() + ": animation rig failed: " + error.what());
  } catch (...) {
    Log::Error(sceneObject().name() + ": animation rig failed");
  }
}

void Animator::OnEnabled() {
  Animation().Register(*this);
}

void Animator::OnDisabled() {
  // Looked up without adding it, since with no service there is no registration to undo.
  if (auto* service = Engine::Current().FindService<AnimationService>()) service->Unregister(*this);
}

}  // namespace engine
