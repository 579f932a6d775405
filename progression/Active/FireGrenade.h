#pragma once
// Fire grenades: each lands on an enemy near the player (or on the circle of radius checkRange
// around the attack position when there are more grenades than enemies) and leaves a burning
// patch that hurts everything in it in pulses, the first on landing: ceil(burnDuration /
// damageImpulseDelay) pulses in all.
#include "progression/Active/GrenadeSkill.h"

namespace Skills {

struct FireGrenadeLevel : Skill::SkillLevel {
  float flySpeed = 0;
  int count = 0;
  float damageImpulseDelay = 0;
  float checkRange = 0;
  float burnArea = 0;
  float burnDuration = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("flySpeed", flySpeed);
    field("count", count);
    field("damageImpulseDelay", damageImpulseDelay);
    field("checkRange", checkRange);
    field("burnArea", burnArea);
    field("burnDuration", burnDuration);
  }
};

class FireGrenade final : public GrenadeSkill<FireGrenadeLevel> {
 public:
  using FireGrenadeSkillLevel = FireGrenadeLevel;

  FireGrenade() : GrenadeSkill(SkillNames::FireGrenade) {}

 protected:
  glm::vec3 FallbackPoint(glm::vec3 from, const FireGrenadeLevel& row) const override;
  float GrenadeSize(const FireGrenadeLevel& row) const override { return row.burnArea; }
  engine::Routine LandedEnum(engine::Ref<SkillProjectile> grenade) override;
  void CheckLevels(std::string_view path) const override;
};

}  // namespace Skills
