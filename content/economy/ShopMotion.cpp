/*
 * Turns animator triggers into a scale and a tilt on one UI element. Each Pose first takes in the
 * triggers, then advances the running timers, then writes the summed result. A reminder and a pop
 * can overlap, since both add to the same scale.
 */
#include "content/economy/ShopMotion.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"

namespace content {

void ShopRig::Pose(engine::Animator& animator, float /*deltaTime*/) {
  const float dt = engine::Time().unscaledDeltaTime();
  if (animator.ConsumeTrigger("shake")) shaking_ = true;
  if (animator.ConsumeTrigger("idle")) shaking_ = false;
  if (animator.ConsumeTrigger("reminder")) remindLeft_ = kRemindSeconds;
  for (const char* pop : {"purchase", "show", "pop"}) {
    if (animator.ConsumeTrigger(pop)) popLeft_ = kPopSeconds;
  }
  animator.ConsumeTrigger("hide");
  // Triggers are consumed before this check, so none stay queued when the element is gone.
  if (!target_) return;
  float angle = 0;
  float scale = 1;
  if (shaking_) {
    shakeTime_ += dt;
    angle = 4.0f * std::sin(shakeTime_ * 28.0f);
  }
  if (remindLeft_ > 0) {
    remindLeft_ = std::max(0.0f, remindLeft_ - dt);
    // t runs from 0 to 1 and gives three bounces that fade out. After 0.2 s of 1.2, t is 1/6, the
    // sine is 1 and the scale gains 0.12 * 5/6 = 0.1.
    const float t = 1.0f - remindLeft_ / kRemindSeconds;
    scale += 0.12f * std::abs(std::sin(t * 3.0f * glm::pi<float>())) * (1.0f - t);
  }
  if (popLeft_ > 0) {
    popLeft_ = std::max(0.0f, popLeft_ - dt);
    // Half a sine wave: the swell peaks at 1.15 after 0.125 s and is back to 1 at the end.
    scale += 0.15f * std::sin((1.0f - popLeft_ / kPopSeconds) * glm::pi<float>());
  }
  engine::Transform& transform = target_->transform();
  const glm::vec3 wanted(scale, scale, 1.0f);
  if (transform.localScale() != wanted) transform.SetLocalScale(wanted);
  // Once the shaking stops the angle is 0, so this writes the upright pose one time and then
  // rests.
  if (angle != lastAngle_) {
    transform.SetLocalEulerAngles({0.0f, 0.0f, angle});
    lastAngle_ = angle;
  }
}

engine::Animator& AddShopAnimator(engine::RectTransform& element) {
  auto& animator = element.sceneObject().AddComponent<engine::Animator>();
  animator.EmplaceRig<ShopRig>(engine::Ref<engine::RectTransform>(&element));
  return animator;
}

}  // namespace content
