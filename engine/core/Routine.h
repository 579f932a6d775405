#pragma once
// Routines: C++20 coroutines the engine resumes once per frame.
//
//   Routine BlinkEnum(Ref<SceneObject> target) {
//     while (target) {
//       target->SetActive(!target->activeSelf());
//       co_await WaitSeconds(0.5f);      // scaled game time: stops while the game is paused
//     }
//   }
//   RoutineHandle handle = component.StartRoutine(BlinkEnum(object));
//
// The first part runs inside StartRoutine. Waits: NextFrame(), EndOfFrame(), WaitSeconds(s)
// (scaled), WaitRealSeconds(s) (unscaled), WaitUntil(condition), WaitWhile(condition) and
// `co_await otherRoutine` (runs it on the same owner and continues when it ends). Conditions
// are tested when awaited and then once per frame. A routine belongs to the component that
// started it and is ended, never resumed again, when that component's object is deactivated or
// destroyed, or when it is stopped through its handle. Pass routine arguments by value (Ref<>
// for objects): a reference parameter may dangle across a suspension.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(handle_, {}); }
  bool IsEmpty() const { return !handle_; }

  // Awaiting a routine runs it as a child on the awaiting routine's owner.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

enum class WaitKind {
  None,
  NextFrame,
  EndOfFrame,
  ScaledSeconds,
  RealSeconds,
  Until,
  While,
  Child
};

// The scheduler's record of one started routine.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;            // ScaledSeconds / RealSeconds
  long long suspendedFrame = -1;  // frame number when it last suspended
  bool suspendedAtEndOfFrame = false;
  std::function<bool()> condition;  // Until / While
  std::shared_ptr<RoutineState> child;
  bool running = false;
  bool stopRequested = false;  // stopped while its own code was on the stack
  bool finished = false;
  size_t indexInOwner = 0;
};

// Given to whoever started a routine; stopping through it ends the routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state)
      : state_(std::move(state)), empty_(false) {}
  bool IsRunning() const;
  // True for a handle that was never given a routine.
  bool IsEmpty() const { return empty_; }
  void Stop();
  explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<RoutineState> state_;
  bool empty_ = true;
};

// Waits (each names its clock).
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitUntil;
struct WaitWhile;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  std::shared_ptr<RoutineState> StartState(Component& owner, Routine routine);
  void Stop(RoutineState& state);
  void StopAllOf(Component& owner);

  // Frame phases, called by the engine loop.
  void ResumeFrameRoutines();
  void ResumeEndOfFrameRoutines();

  int LiveCount() const;
  bool inEndOfFramePhase() const { return inEndOfFramePhase_; }

  static RoutineScheduler& Current();

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  bool IsDue(const RoutineState& state) const;
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> states_;
  int resumeDepth_ = 0;
  bool inEndOfFramePhase_ = false;
};

// --- awaiters --------------------------------------------------------------------------------

namespace detail {
void Suspend(Routine::Handle handle, WaitKind kind, double wakeTime = 0,
             std::function<bool()> condition = {});
double ScaledNow();
double RealNow();
}  // namespace detail

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { detail::Suspend(handle, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};
inline NextFrameAwaiter operator co_await(NextFrame) {
  return {};
}

struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { detail::Suspend(handle, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};
inline EndOfFrameAwaiter operator co_await(EndOfFrame) {
  return {};
}

struct SecondsAwaiter {
  float seconds;
  bool real;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) {
    const double now = real ? detail::RealNow() : detail::ScaledNow();
    detail::Suspend(handle, real ? WaitKind::RealSeconds : WaitKind::ScaledSeconds, now + seconds);
  }
  void await_resume() const noexcept {}
};
inline SecondsAwaiter operator co_await(WaitSeconds wait) {
  return {wait.seconds, false};
}
inline SecondsAwaiter operator co_await(WaitRealSeconds wait) {
  return {wait.seconds, true};
}

// The condition waits are their own awaiters, and they hand their condition over (moved, never
// copied) to the scheduler, or drop it when it already holds. GCC 12 destroys a closure that is
// created inside a co_await expression twice; that is harmless only for a closure that owns
// nothing, so a condition capturing anything with a destructor (a Ref, a string) must be a named
// local: `auto gone = [target] { return !target; }; co_await WaitUntil{gone};`.
template <bool kWhileTrue>
struct ConditionWait {
  template <class Condition>
  explicit ConditionWait(Condition&& test) : condition(std::forward<Condition>(test)) {
    static_assert(std::is_lvalue_reference_v<Condition> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
                  "name a condition that captures objects with destructors (see Routine.h)");
  }
  mutable std::function<bool()> condition;
  bool await_ready() const {
    if (condition && condition() == kWhileTrue) return false;
    condition = nullptr;
    return true;
  }
  void await_suspend(Routine::Handle handle) {
    detail::Suspend(handle, kWhileTrue ? WaitKind::While : WaitKind::Until, 0,
                    std::move(condition));
  }
  void await_resume() const noexcept {}
};
struct WaitUntil : ConditionWait<false> {
  using ConditionWait::ConditionWait;
};
struct WaitWhile : ConditionWait<true> {
  using ConditionWait::ConditionWait;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return child.IsEmpty(); }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};

}  // namespace engine
