#include "foundations/AsyncOperands/CoroutineOwner.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace AsyncOperands {

engine::Ref<CoroutineOwner> CoroutineOwner::Instance;
bool CoroutineOwner::hasInstance = false;

bool CoroutineOwner::HasLiveInstance() {
  // An owner from an earlier engine (tests run one engine after another) is dead by now, but
  // check the world too in case an older engine is still alive beneath the current one.
  return hasInstance && Instance && &Instance->sceneObject().world() == &engine::CurrentWorld();
}

CoroutineOwner& CoroutineOwner::GetInstance() {
  if (!HasLiveInstance()) {
    engine::SceneObject& object = engine::CreateObject("CoroutineOwner");
    Instance = &object.AddComponent<CoroutineOwner>();
    engine::DontDestroyOnLoad(object);
    hasInstance = true;
  }
  return *Instance;
}

engine::RoutineHandle CoroutineOwner::StartAsyncOperand(engine::Routine routine,
                                                        const engine::Object*,
                                                        std::function<void()>*) {
  return GetInstance().StartRoutine(std::move(routine));
}

void CoroutineOwner::KillOperand(const engine::RoutineHandle& handle) {
  if (handle.IsEmpty() || !HasLiveInstance()) return;
  Instance->StopRoutine(handle);
}

void CoroutineOwner::KillAllAsyncs() {
  // With no owner there is nothing to stop; making one here would only leave an empty object.
  if (HasLiveInstance()) Instance->StopAllRoutines();
}

void CoroutineOwner::OnDestroyed() {
  if (Instance == this) {
    Instance.Reset();
    hasInstance = false;
  }
}

}  // namespace AsyncOperands
