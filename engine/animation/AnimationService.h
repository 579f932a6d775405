#pragma once
// Poses every enabled animator once per frame, in the order they were enabled, during the
// engine's Animate phase (after the frame hooks and routines, before the late-frame hooks).
// Needs no device: headless runs pose exactly as the windowed game does.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineService.h"

namespace engine {

class Animator;

class AnimationService : public EngineService {
 public:
  int order() const override { return service_order::kAnimation; }
  void Animate() override;

  void Register(Animator& animator) { animators_.Add(animator); }
  void Unregister(Animator& animator) { animators_.Remove(animator); }
  size_t animatorCount() const { return animators_.Count(); }

 private:
  ComponentRegistry<Animator> animators_;
};

// The current engine's animation service (added on first use).
AnimationService& Animation();

}  // namespace engine
