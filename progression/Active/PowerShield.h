#pragma once
// A shield bubble on the player that damages everything inside it every `damageDelay` seconds,
// the first pulse one delay after it is taken. It grows with each level and uses no cooldown.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "progression/Active/ActiveSkill.h"

namespace Skills {

struct PowerShieldLevel : Skill::SkillLevel {
  float damageRange = 0;
  float damageDelay = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("damageRange", damageRange);
    field("damageDelay", damageDelay);
  }
};

class PowerShield final : public ActiveSkill<PowerShieldLevel> {
 public:
  using PowerShieldSkillLevel = PowerShieldLevel;

  PowerShield() : ActiveSkill(SkillNames::PowerShield) {}

  void LevelUp() override;
  // The shield's size follows the current row's damage range.
  void SetScale();

  engine::Template shieldTemplate;
  engine::Ref<engine::SceneObject> shield;

 protected:
  void BeginRun() override;
  void EndRun() override;
  engine::Routine VolleyEnum() override;
};

}  // namespace Skills
