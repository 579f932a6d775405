#pragma once
// A component: behaviour attached to a scene object. The engine calls its hooks, always in the
// order the components were created:
//
//   OnCreated    once, when the object is first active (after the whole template or scene
//                being built is in place, so designer values set by content are visible)
//   OnEnabled    each time it becomes enabled on an active object (right after OnCreated too)
//   OnStarted    once, before its first OnFrame / OnFixedStep
//   OnFixedStep  every fixed step (0.02 s x time scale of game time; none at time scale 0)
//   OnFrame      every frame
//   OnLateFrame  every frame, after routines and animation
//   OnDisabled   each time it stops being enabled and active (also before destruction)
//   OnDestroyed  once, when the component or its object is destroyed (only if created)
//
// One frame runs: clocks, input, fixed steps, OnStarted, OnFrame, routines, animation,
// OnLateFrame, render, end-of-frame routines, deferred destruction and scene loads.
// An exception escaping a hook is logged with the component's name and the frame goes on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this component; its first part runs inside this call.
  // Routines end with their owner: when its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

 protected:
  Component() = default;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  // The per-frame hooks a component leaves alone tell the world so on their first call, and
  // the world stops calling them.
  virtual void OnFixedStep() { unusedHooks_ |= kFixedStepHook; }
  virtual void OnFrame() { unusedHooks_ |= kFrameHook; }
  virtual void OnLateFrame() { unusedHooks_ |= kLateFrameHook; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class HookList;
  friend class RoutineScheduler;

  enum HookBit : unsigned char { kFixedStepHook = 1, kFrameHook = 2, kLateFrameHook = 4 };
  // The flags a hook walk reads come first, next to the object's own, so a walk touches as
  // little of each component as it can.
  unsigned char unusedHooks_ = 0;
  unsigned char hookLists_ = 0;  // the hook lists this component is on
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledHookDone_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool queuedForStart_ = false;
  uint64_t order_ = 0;  // creation order in its world
  SceneObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here as it is asked for all the time
  std::vector<RoutineState*> routines_;
};

}  // namespace engine
