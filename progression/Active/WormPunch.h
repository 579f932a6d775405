#pragma once
// Worms that wriggle away from the player: each volley sends `count` worms from the fire
// position in random ground-plane directions; a worm's sideways wave always runs along the
// world x axis, whatever its direction, so one sent along x only speeds up and slows down. It
// pulses damage along its way with its row's stored damage: the one skill that the skill damage
// multiplier does not raise.
//
// A worm that has exploded is handed out again by the pool: a long stage keeps as many worms as
// are alive at once, not one per launch.
#include "engine/core/Template.h"
#include "foundations/Helpers/Pool.h"
#include "progression/Active/ActiveSkill.h"
#include "progression/SkillProjectile.h"

namespace Skills {

struct WormPunchLevel : Skill::SkillLevel {
  float lifeTime = 0;
  float damageRadius = 0;
  float speed = 0;
  float sinAmplitude = 0;
  int count = 0;
  float damageImpulseDelay = 0;
  float sinSpeed = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("lifeTime", lifeTime);
    field("damageRadius", damageRadius);
    field("speed", speed);
    field("sinAmplitude", sinAmplitude);
    field("count", count);
    field("damageImpulseDelay", damageImpulseDelay);
    field("sinSpeed", sinSpeed);
  }
};

class WormPunch final : public ActiveSkill<WormPunchLevel> {
 public:
  using WormPunchSkillLevel = WormPunchLevel;

  WormPunch() : ActiveSkill(SkillNames::WormPunch) {}

  // Where a worm launched from `start` along `direction` is `t` seconds into its life.
  static glm::vec3 WormPosition(const WormPunchLevel& row, glm::vec3 start, glm::vec3 direction,
                                float t);

  engine::TemplateOf<SkillProjectile> wormTemplate;
  Tarn::Helpers::Pool<SkillProjectile> projectilePool;

 protected:
  void BeginRun() override;
  void EndRun() override;
  engine::Routine VolleyEnum() override;

 private:
  engine::Routine WormEnum(engine::Ref<SkillProjectile> worm);
};

}  // namespace Skills
