#pragma once
// Poses every enabled animator once per frame (crowds off screen or near the view's edge less
// often, see Animator.h),
// in the order they were enabled, during the engine's Animate phase (after the frame hooks and
// routines, before the late-frame hooks).
// Needs no device: headless runs pose exactly as the windowed game does.
//
// A crowd rig off screen or near the edge rests between its poses in a ring of frame slots, so a frame touches
// only the animators it poses, not the thousand waiting for their turn.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineService.h"

namespace engine {

class Animator;
struct ViewInfo;

class AnimationService : public EngineService {
 public:
  int order() const override { return service_order::kAnimation; }
  void Animate() override;

  // The longest rest an off-screen interval can ask for.
  static constexpr int kRestSlots = 64;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  size_t animatorCount() const { return animators_.Count() + restingCount_; }

 private:
  void RestIfOutOfView(Animator& animator, const ViewInfo* view, bool wasResting);
  void Rest(Animator& animator, int frames);
  void Wake(Animator& animator);

  ComponentRegistry<Animator> animators_;  // those posed every frame
  std::array<std::vector<Animator*>, kRestSlots> resting_;
  size_t restingCount_ = 0;
  uint64_t frame_ = 0;
  unsigned registrations_ = 0;
  double clock_ = 0.0;  // scaled seconds animated
};

// The current engine's animation service (added on first use).
AnimationService& Animation();

}  // namespace engine
