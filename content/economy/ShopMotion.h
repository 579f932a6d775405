#pragma once
// The moves of the shop's animators, read from their triggers: "shake" wobbles the element
// until "idle"; "reminder" bounces it a few times; "purchase", "show" and "pop" swell it once.
// Runs on real time, so it moves on a paused screen too.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace content {

class ShopRig : public engine::AnimationRig {
 public:
  explicit ShopRig(engine::Ref<engine::RectTransform> target) : target_(std::move(target)) {}
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kRemindSeconds = 1.2f;

  void Pose(engine::Animator& animator, float deltaTime) override;
  bool shaking() const { return shaking_; }

 private:
  engine::Ref<engine::RectTransform> target_;
  bool shaking_ = false;
  float shakeTime_ = 0;
  float popLeft_ = 0;
  float remindLeft_ = 0;
  float lastAngle_ = 0;
};

// An animator on `element` driven by a ShopRig.
engine::Animator& AddShopAnimator(engine::RectTransform& element);

}  // namespace content
