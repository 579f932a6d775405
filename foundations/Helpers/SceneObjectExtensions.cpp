#include "foundations/Helpers/SceneObjectExtensions.h"

#include <utility>

namespace Tarn::Helpers::SceneObjectExtensions {
namespace {

engine::Routine SetActiveDelayedEnum(engine::Ref<engine::SceneObject> target, bool value,
                                     float delay) {
  co_await engine::WaitRealSeconds{delay};
  if (target) target->SetActive(value);
}

}  // namespace

engine::RoutineHandle SetActive(engine::Ref<engine::SceneObject> c, bool value,
                                engine::Component& owner, float delay) {
  return owner.StartRoutine(SetActiveDelayedEnum(std::move(c), value, delay));
}

}  // namespace Tarn::Helpers::SceneObjectExtensions
