#pragma once
// A scene object: a name, an active flag, a layer, a transform and its components.
// Objects are owned by the world; hold them across frames through Ref<SceneObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class SceneObject : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) {
    // Builders give a fresh object its layer before any component: that is no change to tell.
    if (layer != layer_ && !components_.empty()) ++layerChanges_;
    layer_ = layer;
  }
  // Layer changes of objects with components so far, over every object: lets a holder of
  // layers (of its components) know when to read them anew.
  static std::uint64_t layerChanges() { return layerChanges_; }

  bool surviveSceneLoads() const { return surviveSceneLoads_; }

  // Adds a component built from the arguments. Its OnCreated runs now when the object is
  // active (or when the template/scene under construction is complete), else on activation.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->IsDestroyed()) continue;
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (component->IsDestroyed()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
  }
  // This object first, then its parents upwards.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* up = &transform_; up; up = up->parent()) {
      if (T* found = up->sceneObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren() const {
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : transform_.children()) {
      if (T* found = child->sceneObject().GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren() const {
    std::vector<T*> found = GetComponents<T>();
    for (const Transform* child : transform_.children()) {
      auto below = child->sceneObject().GetComponentsInChildren<T>();
      found.insert(found.end(), below.begin(), below.end());
    }
    return found;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  void Attach(std::shared_ptr<Component> component);
  bool ComputeActiveInHierarchy() const;
  // The active flag, the parent or destruction changed: this object's and its subtree's
  // activity in the hierarchy must be looked up again.
  void OutdateActivity();
  // Runs the enable/disable hooks of the subtree after its activity in the hierarchy changed.
  void OnHierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);
  void ActivateHooks();
  void DeactivateHooks();

  World& world_;
  Transform transform_;
  bool activeSelf_ = true;
  int layer_ = 0;
  static inline std::uint64_t layerChanges_ = 0;
  bool surviveSceneLoads_ = false;
  enum class Activity : signed char { Unknown, Active, Inactive };
  mutable Activity activity_ = Activity::Unknown;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
