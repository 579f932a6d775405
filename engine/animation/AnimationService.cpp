/*
 * Poses enabled animators, either each frame from animators_ or, while resting, when their slot in
 * the resting_ ring comes up. Animate poses the first group, then empties the slot due this frame;
 * after each pose RestIfOutOfView decides where the animator waits next. Rest and Wake keep slot,
 * index and restingCount_ in step, and clock_ lets a rested rig receive the time it missed.
 */
#include "engine/animation/AnimationService.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

void AnimationService::Animate() {
  const float deltaTime = Time().deltaTime();
  clock_ += deltaTime;
  ++frame_;
  // Last frame's view: the camera follows in the render phase, after the posing.
  const Camera* camera = Camera::main();
  const ViewInfo view = camera ? ViewInfo::Of(*camera) : ViewInfo{};
  const ViewInfo* seen = camera ? &view : nullptr;
  animators_.ForEach([&](Animator& animator) {
    animator.Pose(deltaTime);
    animator.posedAt_ = clock_;
    RestIfOutOfView(animator, seen, false);
  });
  // Handled after the walk above, so an animator that returns to animators_ is not posed twice in
  // one frame.
  std::vector<Animator*>& due = resting_[frame_ % kRestSlots];
  while (!due.empty()) {
    Animator& animator = *due.back();
    Wake(animator);
    animator.RunRig(static_cast<float>(clock_ - animator.posedAt_) * animator.speed);
    animator.posedAt_ = clock_;
    RestIfOutOfView(animator, seen, true);
  }
}

void AnimationService::RestIfOutOfView(Animator& animator, const ViewInfo* view, bool wasResting) {
  // Capped at 63 so that a rest never lands in the slot being emptied, which would keep the loop
  // in Animate running.
  const int interval = view ? std::min(animator.PoseInterval(*view), kRestSlots - 1) : 1;
  // With an interval of 4, an animator with serial 6 first waits 1 + 6 % 4 = 3 frames, then 4 at a
  // time.
  if (interval > 1) {
    if (!wasResting) animators_.Remove(animator);
    // Just out of the middle of the view, each waits its own share of the interval, so a crowd
    // that left it together does not come due in one frame.
    Rest(animator, wasResting ? interval : 1 + static_cast<int>(animator.serial_ % interval));
  } else if (wasResting) {
    animators_.Add(animator);
  }
}

void AnimationService::Rest(Animator& animator, int frames) {
  const auto index = static_cast<size_t>((frame_ + static_cast<uint64_t>(frames)) % kRestSlots);
  std::vector<Animator*>& slot = resting_[index];
  animator.restSlot_ = static_cast<int>(index);
  animator.restIndex_ = slot.size();
  slot.push_back(&animator);
  ++restingCount_;
}

void AnimationService::Wake(Animator& animator) {
  std::vector<Animator*>& slot = resting_[static_cast<size_t>(animator.restSlot_)];
  // The last entry fills the gap and learns its new index, so removal needs no search.
  Animator* last = slot.back();
  slot[animator.restIndex_] = last;
  last->restIndex_ = animator.restIndex_;
  slot.pop_back();
  animator.restSlot_ = -1;
  --restingCount_;
}

void AnimationService::Register(Animator& animator) {
  // A resting animator is not in animators_, so its slot is checked too; otherwise it could be
  // held in both places.
  if (animator.restSlot_ >= 0 || animators_.Contains(animator)) return;
  animator.serial_ = registrations_++;
  animators_.Add(animator);
}

void AnimationService::Unregister(Animator& animator) {
  if (animator.restSlot_ >= 0) {
    Wake(animator);
  } else {
    animators_.Remove(animator);
  }
}

AnimationService& Animation() {
  return Engine::Current().ServiceOrAdd<AnimationService>();
}

}  // namespace engine
