#pragma once
// Freeze grenades: each lands on an enemy near the player (or anywhere inside the disc of
// radius checkRange around the attack position when there are more grenades than enemies) and
// freezes up to kFreezeLimit enemies within its area at once on landing.
#include "progression/Active/GrenadeSkill.h"

namespace Skills {

struct FreezeGrenadeLevel : Skill::SkillLevel {
  float flySpeed = 0;
  int count = 0;
  float checkRange = 0;
  float freezeArea = 0;
  float freezeTime = 0;
  float freezeMultiplier = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("flySpeed", flySpeed);
    field("count", count);
    field("checkRange", checkRange);
    field("freezeArea", freezeArea);
    field("freezeTime", freezeTime);
    field("freezeMultiplier", freezeMultiplier);
  }
};

class FreezeGrenade final : public GrenadeSkill<FreezeGrenadeLevel> {
 public:
  using FreezeGrenadeSkillLevel = FreezeGrenadeLevel;
  static constexpr int kFreezeLimit = 10;

  FreezeGrenade() : GrenadeSkill(SkillNames::FreezeGrenade) {}

 protected:
  glm::vec3 FallbackPoint(glm::vec3 from, const FreezeGrenadeLevel& row) const override;
  float GrenadeSize(const FreezeGrenadeLevel& row) const override { return row.freezeArea; }
  engine::Routine LandedEnum(engine::Ref<SkillProjectile> grenade) override;
};

}  // namespace Skills
