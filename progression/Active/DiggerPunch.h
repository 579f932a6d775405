#pragma once
// Ground punches that plough through the crowd: each fist travels along the ground from the
// attack position, towards one of the nearest enemies or in a random direction, and pulses
// damage with a knockback along its path.
#include "progression/Active/NearestVolleySkill.h"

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

class DiggerPunch final : public NearestVolleySkill<DiggerPunchLevel> {
 public:
  using DiggerPunchSkillLevel = DiggerPunchLevel;

  DiggerPunch() : NearestVolleySkill(SkillNames::DiggerPunch) {}

 protected:
  void Launch(SkillProjectile& projectile, IDamageable* target, glm::vec3 from) override;

 private:
  engine::Routine TravelEnum(engine::Ref<SkillProjectile> projectile);
};

}  // namespace Skills
