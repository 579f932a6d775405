#include "engine/animation/AnimationService.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimationService::Animate() {
  const float deltaTime = Time().deltaTime();
  animators_.ForEach([deltaTime](Animator& animator) { animator.Pose(deltaTime); });
}

AnimationService& Animation() {
  return Engine::Current().ServiceOrAdd<AnimationService>();
}

}  // namespace engine
