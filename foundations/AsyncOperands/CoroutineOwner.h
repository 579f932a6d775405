#pragma once
// The hidden owner of every animation of this library. Its scene object survives scene loads,
// so an animation outlives the component that started it and keeps running across stages
// until it ends, its target dies, or it is killed.
//
// The owner is re-made whenever the stored one is gone (destroyed, or left behind in an engine
// that has been shut down), so a stale Instance is never used.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace AsyncOperands {

class CoroutineOwner : public engine::Component {
 public:
  static engine::Ref<CoroutineOwner> Instance;
  static bool hasInstance;

  // The owner of the current engine; makes the "CoroutineOwner" scene object when needed.
  static CoroutineOwner& GetInstance();

  // Runs `routine` on the owner. The owner object and end callback are not used; they stay so
  // call sites read the same as the other starters.
  static engine::RoutineHandle StartAsyncOperand(engine::Routine routine,
                                                 const engine::Object* owner = nullptr,
                                                 std::function<void()>* onEnd = nullptr);
  // Stops one animation where it is; an empty handle does nothing.
  static void KillOperand(const engine::RoutineHandle& handle);
  // Stops every animation of this library.
  static void KillAllAsyncs();

 protected:
  void OnDestroyed() override;

 private:
  static bool HasLiveInstance();
};

}  // namespace AsyncOperands
