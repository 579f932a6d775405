#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  // The routine ends here; the frame goes on, as with a failing hook.
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string("routine failed: ") + error.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
  RoutineState* parentState = parent.promise().state;
  auto childState = RoutineScheduler::Current().StartState(*parentState->owner, std::move(child));
  if (!childState || childState->finished) {
    // It ended inside its first part; go on at once unless the parent was stopped meanwhile.
    return parentState->stopRequested;
  }
  detail::Suspend(parent, WaitKind::Child);
  parentState->child = std::move(childState);
  return true;
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished;
}

void RoutineHandle::Stop() {
  if (auto state = state_.lock()) RoutineScheduler::Current().Stop(*state);
}

namespace detail {

void Suspend(Routine::Handle handle, WaitKind kind, double wakeTime,
             std::function<bool()> condition) {
  RoutineState& state = *handle.promise().state;
  RoutineScheduler& scheduler = RoutineScheduler::Current();
  state.wait = kind;
  state.wakeTime = wakeTime;
  state.condition = std::move(condition);
  state.suspendedFrame = Time().frameCount();
  state.suspendedAtEndOfFrame = scheduler.inEndOfFramePhase();
}

double ScaledNow() {
  return Time().time();
}
double RealNow() {
  return Time().unscaledTime();
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  for (const auto& state : states_) {
    if (!state->finished && state->handle) state->handle.destroy();
    state->finished = true;
  }
}

RoutineScheduler& RoutineScheduler::Current() {
  return Engine::Current().routines();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  return RoutineHandle(StartState(owner, std::move(routine)));
}

std::shared_ptr<RoutineState> RoutineScheduler::StartState(Component& owner, Routine routine) {
  if (routine.IsEmpty()) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->handle.promise().state = state.get();
  state->owner = &owner;
  state->indexInOwner = owner.routines_.size();
  owner.routines_.push_back(state.get());
  states_.push_back(state);
  Resume(*state);  // the first part runs inside the starting call
  return state;
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  state.wait = WaitKind::None;
  ++resumeDepth_;
  state.handle.resume();
  --resumeDepth_;
  state.running = false;
  if (state.handle.done() || state.stopRequested) Finish(state);
}

void RoutineScheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    // Its own code is on the stack; it is ended as soon as it suspends.
    state.stopRequested = true;
    return;
  }
  Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  if (Component* owner = state.owner) {
    auto& list = owner->routines_;
    const size_t index = state.indexInOwner;
    if (index < list.size() && list[index] == &state) {
      list[index] = list.back();
      list[index]->indexInOwner = index;
      list.pop_back();
    }
    state.owner = nullptr;
  }
  if (auto child = std::move(state.child)) Stop(*child);
  state.condition = nullptr;
  // Destroying the frame runs the routine's destructors, which may stop or start others.
  auto handle = std::exchange(state.handle, {});
  if (handle) handle.destroy();
}

void RoutineScheduler::StopAllOf(Component& owner) {
  while (!owner.routines_.empty()) {
    RoutineState* state = owner.routines_.back();
    if (state->running) {
      // Running now (it deactivated its own object): detach it and end it when it suspends.
      state->stopRequested = true;
      owner.routines_.pop_back();
      state->owner = nullptr;
      continue;
    }
    Finish(*state);
  }
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
  const long long frame = Time().frameCount();
  if (state.finished || state.running || frame <= state.suspendedFrame) return false;
  switch (state.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      return detail::ScaledNow() >= state.wakeTime;
    case WaitKind::RealSeconds:
      return detail::RealNow() >= state.wakeTime;
    case WaitKind::Until:
      return !state.condition || state.condition();
    case WaitKind::While:
      return !state.condition || !state.condition();
    case WaitKind::Child:
      return !state.child || state.child->finished;
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrameRoutines() {
  // Routines started during this pass already ran their first part; they wait for next frame.
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& state = *states_[i];
    if (IsDue(state)) Resume(state);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrameRoutines() {
  inEndOfFramePhase_ = true;
  const long long frame = Time().frameCount();
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& state = *states_[i];
    if (state.finished || state.running || state.wait != WaitKind::EndOfFrame) continue;
    if (state.suspendedFrame == frame && state.suspendedAtEndOfFrame) continue;
    Resume(state);
  }
  inEndOfFramePhase_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  if (resumeDepth_ > 0) return;
  std::erase_if(states_, [](const auto& state) { return state->finished; });
}

int RoutineScheduler::LiveCount() const {
  return static_cast<int>(
      std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
