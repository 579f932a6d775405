#include "foundations/Helpers/BehaviourExtensions.h"

#include <utility>

namespace Tarn::Helpers::BehaviourExtensions {
namespace {

engine::Routine SetEnabledDelayedEnum(engine::Ref<engine::Component> target, bool value,
                                      float delay) {
  co_await engine::WaitRealSeconds{delay};
  if (target) target->SetEnabled(value);
}

}  // namespace

engine::RoutineHandle SetEnabledDelayed(engine::Ref<engine::Component> c, bool value,
                                        engine::Component& owner, float delay) {
  return owner.StartRoutine(SetEnabledDelayedEnum(std::move(c), value, delay));
}

}  // namespace Tarn::Helpers::BehaviourExtensions
