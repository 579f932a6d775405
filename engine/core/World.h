#pragma once
// Owns every scene object, keeps components in creation order for the hook calls, and runs
// deferred destruction at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HookList.h"
#include "engine/core/SceneObject.h"

namespace engine {

class World {
 public:
  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

  // Destroys at the end of this frame (the object still runs its hooks until then).
  void Destroy(Object& object);
  void DestroyImmediate(Object& object);
  void MarkSurviveSceneLoads(SceneObject& object);

  // While a construction scope is open, OnCreated/OnEnabled wait until the outermost scope
  // closes, so a template or scene is complete before any of its hooks run.
  class ConstructionScope {
   public:
    explicit ConstructionScope(World& world);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    World& world_;
  };
  bool underConstruction() const { return constructionDepth_ > 0; }

  // Hook phases of the frame.
  void RunStartedHooks();
  void RunFixedStepHooks();
  void RunFrameHooks();
  void RunLateFrameHooks();
  // Destroys what Destroy() marked, then frees dead objects.
  void ProcessDestruction();
  // Destroys every object that does not survive scene loads, at once.
  void DestroySceneObjects();

  // Roots and all, in creation order (dead ones excluded).
  std::vector<SceneObject*> Objects() const;
  SceneObject* FindObject(std::string_view name) const;
  template <class T>
  T* FindComponent() const {
    for (Component* component : components_) {
      if (!component || component->IsDestroyed()) continue;
      if (auto* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
  }
  size_t ObjectCount() const;

 private:
  friend class SceneObject;
  friend class Component;

  void Register(Component& component);
  void CallCreatedAndEnabled(Component& component);
  void CallEnabled(Component& component);
  void CallDisabled(Component& component);
  void QueueStart(Component& component);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void EndConstruction();
  // A started component enabled on an active object goes on the per-frame hook lists.
  void JoinHookLists(Component& component);
  template <class Hook>
  void RunHooks(HookList& list, const char* hookName, Hook hook);
  bool walkingHooks() const;
  void Compact();

  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order; entries die with their component
  HookList fixedStepHooks_{Component::kFixedStepHook};
  HookList frameHooks_{Component::kFrameHook};
  HookList lateFrameHooks_{Component::kLateFrameHook};
  uint64_t nextOrder_ = 1;
  std::vector<Component*> startQueue_;
  std::vector<Component*> constructionQueue_;
  std::vector<std::weak_ptr<Object>> destroyQueue_;
  int constructionDepth_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace engine
