#include "foundations/AsyncOperands/AsyncEssentials.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "foundations/AsyncOperands/CoroutineOwner.h"

namespace AsyncOperands::AsyncEssentials {
namespace {

float ClockDelta(TimeSteps timeStep) {
  const engine::Clock& clock = engine::Time();
  switch (timeStep) {
    case TimeSteps::Frame:
    case TimeSteps::EndOfFrame:
      return clock.deltaTime();
    case TimeSteps::FixedStep:
      return clock.fixedDeltaTime();
    case TimeSteps::UnscaledTime:
      return clock.unscaledDeltaTime();
  }
  throw std::out_of_range("timeStep: " + std::to_string(static_cast<int32_t>(timeStep)) +
                          " is not a TimeSteps value (0..3)");
}

bool TargetGone(const engine::Ref<engine::Object>& target) {
  return !target.IsEmpty() && !target;
}

// Any value below 2 other than -1 means a single pass; -1 means for ever.
bool AnotherPass(int32_t& passesLeft) {
  if (passesLeft == -1) return true;
  if (passesLeft < 2) return false;
  --passesLeft;
  return true;
}

}  // namespace

float GetTimer(float duration, const AsyncEffector& effector) {
  const float delta = ClockDelta(effector.timeStep);
  // 0/0 would be NaN, and a negative duration would never reach the end.
  if (!(duration > 0)) return delta > 0 ? 1.0f : 0.0f;
  return delta / duration;
}

float GetShake(float sharpness, float intensity, float) {
  const float time = static_cast<float>(engine::Time().time());
  const float phase = engine::Random::value();
  const float amplitude = engine::Random::value();
  return std::sin(time * sharpness + phase) * (amplitude + intensity);
}

engine::Routine StepEnum(engine::Ref<engine::Object> target, float duration,
                         std::shared_ptr<AsyncEffector> effector, StepStart start) {
  effector = EffectorOrDefault(std::move(effector));
  int32_t passesLeft = effector->loop;
  // A target that is already gone has no start value to read.
  if (TargetGone(target)) co_return;
  const StepWriter write = start();
  if (effector->delay > 0) co_await engine::WaitRealSeconds{effector->delay};

  do {
    float t = 0;
    do {
      if (TargetGone(target)) co_return;
      const float increment = GetTimer(duration, *effector);
      t += increment;
      if (effector->timeStep == TimeSteps::EndOfFrame) {
        co_await engine::EndOfFrame{};
        // Something may have destroyed the target outright during the frame.
        if (TargetGone(target)) co_return;
      }
      write(StepProgress{t, increment, effector->lerpCurve.Evaluate(t)});
      co_await engine::NextFrame{};
    } while (t < 1);
  } while (AnotherPass(passesLeft));

  // A copy, so a callback that replaces the effector's onComplete does not free itself.
  const std::function<void()> onComplete = effector->onComplete;
  if (onComplete) onComplete();
}

engine::RoutineHandle StartSteps(engine::Ref<engine::Object> target, float duration,
                                 std::shared_ptr<AsyncEffector> effector, StepStart start) {
  return CoroutineOwner::StartAsyncOperand(
      StepEnum(std::move(target), duration, std::move(effector), std::move(start)));
}

}  // namespace AsyncOperands::AsyncEssentials
