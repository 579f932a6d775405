#pragma once
// Punches that stun and then bounce on: each punch flies from the attack position until it hits
// an enemy or its flight time runs out, and from where it ended bounces to further enemies
// nearby, one at a time, never to an enemy the skill has already hit. The record of hit enemies
// is shared by every punch of the skill and cleared at each launch, for all punches in flight.
#include <array>
#include <unordered_set>

#include "engine/core/Template.h"
#include "foundations/Helpers/Pool.h"
#include "player/AttackSideEffect.h"
#include "player/IDamageable.h"
#include "progression/Active/ActiveSkill.h"
#include "progression/SkillProjectile.h"

namespace Skills {

struct RicochetPunchLevel : Skill::SkillLevel {
  float damageRange = 0;
  float projectileRange = 0;
  float ricochetRange = 0;
  int projectileCount = 0;
  int ricochetCount = 0;
  float projectileSpeed = 0;
  float ricochetSpeed = 0;
  float projectileLifeTime = 0;
  float stunDuration = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("damageRange", damageRange);
    field("projectileRange", projectileRange);
    field("ricochetRange", ricochetRange);
    field("projectileCount", projectileCount);
    field("ricochetCount", ricochetCount);
    field("projectileSpeed", projectileSpeed);
    field("ricochetSpeed", ricochetSpeed);
    field("projectileLifeTime", projectileLifeTime);
    field("stunDuration", stunDuration);
  }
};

class RicochetPunch final : public ActiveSkill<RicochetPunchLevel> {
 public:
  using RicochetPunchSkillLevel = RicochetPunchLevel;
  static constexpr int kSearchSize = 10;
  static constexpr float kLaunchHeight = 1.0f;

  RicochetPunch() : ActiveSkill(SkillNames::RicochetPunch) {}

  engine::TemplateOf<SkillProjectile> punchTemplate;
  engine::TemplateOf<SkillProjectile> ricochetTemplate;
  Tarn::Helpers::Pool<SkillProjectile> punchPool;
  Tarn::Helpers::Pool<SkillProjectile> ricochetPool;
  std::unordered_set<const IDamageable*> damageds;

 protected:
  void BeginRun() override;
  void EndRun() override;
  engine::Routine VolleyEnum() override;

 private:
  engine::Routine PunchEnum(engine::Ref<SkillProjectile> punch);
  AttackSideEffect Stun() const;
};

}  // namespace Skills
