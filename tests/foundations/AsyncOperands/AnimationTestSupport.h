#pragma once
// Shared scaffolding for the animation tests: an engine stepped with frames whose length is
// exact in binary, so increments add up to 1 without rounding and step counts are certain.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "foundations/AsyncOperands/AsyncEffector.h"

namespace AsyncOperandsTest {
using namespace AsyncOperands;

// What a Float animation fed to its action, and when its onComplete ran.
struct Trace {
  std::vector<float> values;
  std::vector<long long> writeFrames;
  std::vector<long long> completeFrames;
};

inline std::function<void(float)> RecordValues(const std::shared_ptr<Trace>& trace) {
  return [trace](float value) {
    trace->values.push_back(value);
    trace->writeFrames.push_back(engine::Time().frameCount());
  };
}

inline std::function<void()> RecordCompletion(const std::shared_ptr<Trace>& trace) {
  return [trace] { trace->completeFrames.push_back(engine::Time().frameCount()); };
}

// The ease in and out of the parameterless effector.
inline float Ease(float t) {
  return 3 * t * t - 2 * t * t * t;
}

class AnimationTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;

  // One frame first, so a starting call sees a real frame time as a game's component would.
  void SetUp() override { engine.RunFrame(kFrame); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  long long frame() const { return engine::Time().frameCount(); }

  static std::shared_ptr<AsyncEffector> Effector(LerpCurves curves, int32_t loop = 0,
                                                 TimeSteps timeStep = TimeSteps::Frame,
                                                 std::function<void()> onComplete = {},
                                                 float delay = 0) {
    return std::make_shared<AsyncEffector>(curves, delay, loop, timeStep, std::nullopt,
                                           std::move(onComplete));
  }

  engine::Engine engine;
};

}  // namespace AsyncOperandsTest
