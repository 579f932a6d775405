#pragma once
// The step functions and the one routine that every animation of this library runs.
//
// One pass: t starts at 0; each step adds GetTimer's increment, (for EndOfFrame) waits for the
// end of the frame, writes the value for t, then waits a frame, until t reaches 1. The first
// step runs inside the starting call, so the first value written is for t = one increment,
// never t = 0. t is not clamped: the built-in curves clamp at 1, so the last value of a pass is
// exactly the target. An operation only says how to read its start value and how to write one
// step; adding an animated property is a StepStart and a call to StartSteps.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundations/AsyncOperands/AsyncEffector.h"

namespace AsyncOperands {

struct StepProgress {
  float t;          // progress of the pass; passes 1 in the last step
  float increment;  // what this step added to t
  float eased;      // the effector's curve at t
};
// Writes one step's value to the target.
using StepWriter = std::function<void(const StepProgress&)>;
// Called once when the animation starts (before any delay): reads the start value and returns
// the writer that applies every step from that start.
using StepStart = std::function<StepWriter()>;

namespace AsyncEssentials {

// The progress of one step on the effector's clock: frame, physics-step or real time over
// `duration`. A duration that is not above zero completes the pass in the first step the
// clock moves, instead of dividing by zero.
float GetTimer(float duration, const AsyncEffector& effector);

// sin(T * sharpness + r1) * (r2 + intensity): T is scaled game time, r1 and r2 fresh draws in
// [0, 1] taken in that order. `offset` plays no part.
float GetShake(float sharpness, float intensity, float offset = 0);

// The per-step routine. `target` is what must stay alive (an empty Ref for no target); when it
// dies the animation ends at its next step without onComplete.
engine::Routine StepEnum(engine::Ref<engine::Object> target, float duration,
                         std::shared_ptr<AsyncEffector> effector, StepStart start);

// Runs StepEnum on the library's owner and returns the animation's handle.
engine::RoutineHandle StartSteps(engine::Ref<engine::Object> target, float duration,
                                 std::shared_ptr<AsyncEffector> effector, StepStart start);

}  // namespace AsyncEssentials
}  // namespace AsyncOperands
