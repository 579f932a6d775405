/*
 * Tracks whether an object is active in the hierarchy and runs its components' hooks when that
 * changes. The answer is cached in activity_ and looked up through the parents on demand;
 * OutdateActivity drops it for a whole subtree. A change therefore goes in a fixed order: note the
 * old activity, alter the flag or parent, outdate, then compare and run hooks.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : Object(std::move(name)), world_(world), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  if (activity_ == Activity::Unknown) {
    activity_ = ComputeActiveInHierarchy() ? Activity::Active : Activity::Inactive;
  }
  return activity_ == Activity::Active;
}

bool SceneObject::ComputeActiveInHierarchy() const {
  if (!activeSelf_ || IsDestroyed()) return false;
  const Transform* parent = transform_.parent();
  return !parent || parent->sceneObject().activeInHierarchy();
}

void SceneObject::OutdateActivity() {
  activity_ = Activity::Unknown;
  for (Transform* child : transform_.children()) child->sceneObject().OutdateActivity();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  // Read before the flag changes: an object under an inactive parent gives false both times, so
  // flipping its flag runs no hooks.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  OutdateActivity();
  OnHierarchyActivityMayHaveChanged(wasActive);
}

void SceneObject::OnHierarchyActivityMayHaveChanged(bool wasActiveInHierarchy) {
  const bool isActive = activeInHierarchy();
  if (isActive && !wasActiveInHierarchy) ActivateHooks();
  if (!isActive && wasActiveInHierarchy) DeactivateHooks();
}

void SceneObject::ActivateHooks() {
  // Copies: a hook may add components or children.
  const auto components = components_;
  for (const auto& component : components) {
    if (component->IsDestroyed() || !activeInHierarchy()) continue;
    if (!component->created_) {
      world_.CallCreatedAndEnabled(*component);
    } else if (component->enabled_) {
      world_.CallEnabled(*component);
    }
  }
  const auto children = transform_.children();
  for (Transform* child : children) {
    SceneObject& object = child->sceneObject();
    // Tested again for every child, because a hook run above may have deactivated this object.
    if (object.activeSelf_ && activeInHierarchy()) object.ActivateHooks();
  }
}

void SceneObject::DeactivateHooks() {
  const auto components = components_;
  for (const auto& component : components) {
    if (component->IsDestroyed()) continue;
    component->StopAllRoutines();
    world_.CallDisabled(*component);
  }
  const auto children = transform_.children();
  for (Transform* child : children) {
    SceneObject& object = child->sceneObject();
    // A child switched off by its own flag was inactive already, so its subtree gets no second
    // disable.
    if (object.activeSelf_) object.DeactivateHooks();
  }
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
  component->owner_ = this;
  component->transform_ = &transform_;
  // Taken before the move below empties the pointer; components_ then keeps the component alive.
  Component& attached = *component;
  components_.push_back(std::move(component));
  world_.Register(attached);
  if (activeInHierarchy()) world_.CallCreatedAndEnabled(attached);
}

}  // namespace engine
