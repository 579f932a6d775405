#pragma once
// An enemy a skill aims at across frames. Enemy units are pooled: a unit that died and came back
// as a new one (another ID) is a different enemy, and the skill must not hit it in the old
// one's place; nor may it touch a target that was destroyed.
#include "engine/core/Ref.h"
#include "player/IDamageable.h"

namespace Skills {

class SkillTarget {
 public:
  SkillTarget() = default;
  explicit SkillTarget(IDamageable* target) : ref_(target), id_(target ? target->ID() : 0) {}

  // The same enemy, or null once it is gone or recycled.
  IDamageable* Get() const {
    IDamageable* target = ref_.get();
    return target && target->ID() == id_ ? target : nullptr;
  }
  // The same enemy, still alive.
  IDamageable* Living() const {
    IDamageable* target = Get();
    return target && !target->IsDead() ? target : nullptr;
  }
  bool IsEmpty() const { return ref_.IsEmpty(); }

 private:
  engine::Ref<IDamageable> ref_;
  int id_ = 0;
};

}  // namespace Skills
