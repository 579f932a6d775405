#pragma once
// Ground punches that plough through the crowd: each fist travels along the ground from the
// attack position, towards one of the nearest enemies or in a random direction, and pulses
// damage with a knockback along its path.
#include "engine/core/Template.h"
#include "foundations/Helpers/Pool.h"
#include "progression/Active/ActiveSkill.h"
#include "progression/SkillProjectile.h"

namespace Skills {

struct DiggerPunchLevel : Skill::SkillLevel {
  float checkRange = 0;
  float damageRadius = 0;
  float speed = 0;
  int count = 0;
  float knockbackForce = 0;
  float damageImpulseDelay = 0;
  float lifeTime = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("checkRange", checkRange);
    field("damageRadius", damageRadius);
    field("speed", speed);
    field("count", count);
    field("knockbackForce", knockbackForce);
    field("damageImpulseDelay", damageImpulseDelay);
    field("lifeTime", lifeTime);
  }
};

class DiggerPunch final : public ActiveSkill<DiggerPunchLevel> {
 public:
  using DiggerPunchSkillLevel = DiggerPunchLevel;

  DiggerPunch() : ActiveSkill(SkillNames::DiggerPunch) {}

  engine::TemplateOf<SkillProjectile> projectileTemplate;
  Tarn::Helpers::Pool<SkillProjectile> projectilePool;

 protected:
  void BeginRun() override;
  void EndRun() override;
  engine::Routine VolleyEnum() override;
  void CheckLevels(std::string_view path) const override;

 private:
  engine::Routine TravelEnum(engine::Ref<SkillProjectile> projectile);
};

}  // namespace Skills
