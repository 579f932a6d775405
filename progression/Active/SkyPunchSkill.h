#pragma once
// Fists that fall from the sky: every volley drops `bombCount` punches on random enemies near the
// attack position (or on random points around it when none is near); each strikes 0.2 s after
// it appears, with a camera shake and an area hit.
#include "engine/core/Template.h"
#include "foundations/Helpers/Pool.h"
#include "progression/Active/ActiveSkill.h"
#include "progression/SkillProjectile.h"

namespace Skills {

struct SkyPunchSkillLevelRecord : Skill::SkillLevel {
  float spawnRadius = 0;
  float damageRadius = 0;
  int bombCount = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("spawnRadius", spawnRadius);
    field("damageRadius", damageRadius);
    field("bombCount", bombCount);
  }
};

class SkyPunchSkill final : public ActiveSkill<SkyPunchSkillLevelRecord> {
 public:
  using SkyPunchSkillLevel = SkyPunchSkillLevelRecord;
  static constexpr int kSearchSize = 5;
  static constexpr float kStrikeDelay = 0.2f;
  static constexpr float kShakeDuration = 0.3f;
  static constexpr float kShakeAmplitude = 3.0f;
  static constexpr float kShakeFrequency = 2.0f;

  SkyPunchSkill() : ActiveSkill(SkillNames::SkyPunch) {}

  engine::TemplateOf<SkillProjectile> skyPunchTemplate;
  Tarn::Helpers::Pool<SkillProjectile> skyPunchPool;

 protected:
  void BeginRun() override;
  void EndRun() override;
  engine::Routine VolleyEnum() override;

 private:
  engine::Routine DropEnum(glm::vec3 point);
};

}  // namespace Skills
