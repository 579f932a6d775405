#pragma once
// Straight punches at the nearest enemies: every volley fires `count` gloves from the attack
// position; the first ones fly at the nearest enemies in order of distance, the rest straight
// on along their own heading. A glove launched at an enemy hurts it when its flight ends, even
// if the enemy walked out of its path, unless the enemy is dead by then.
#include "progression/Active/NearestVolleySkill.h"
#include "progression/Active/SkillTarget.h"

namespace Skills {

struct StraightProjectilePunchesLevel : Skill::SkillLevel {
  int count = 0;
  float speed = 0;
  float checkRange = 0;
  float lifeTime = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("count", count);
    field("speed", speed);
    field("checkRange", checkRange);
    field("lifeTime", lifeTime);
  }
};

class StraightProjectilePunches final : public NearestVolleySkill<StraightProjectilePunchesLevel> {
 public:
  using StraightProjectilePunchesSkillLevel = StraightProjectilePunchesLevel;
  // The radius a flying glove hits within.
  static constexpr float kHitRadius = 0.3f;
  static constexpr float kLaunchHeight = 1.0f;

  StraightProjectilePunches() : NearestVolleySkill(SkillNames::StraightProjectilePunches) {}

 protected:
  void Launch(SkillProjectile& projectile, IDamageable* target, glm::vec3 from) override;

 private:
  engine::Routine FlightEnum(engine::Ref<SkillProjectile> projectile, SkillTarget target);
};

}  // namespace Skills
