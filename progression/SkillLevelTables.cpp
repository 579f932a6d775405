// Every level table's reading, compiled here once: the record conversion is heavy to build and
// every skill class would otherwise compile its own copy in each file that names it.
#include <string_view>
#include <vector>

#include "engine/json/Records.h"
#include "progression/Active/DiggerPunch.h"
#include "progression/Active/FireGrenade.h"
#include "progression/Active/FreezeGrenade.h"
#include "progression/Active/PowerShield.h"
#include "progression/Active/RicochetPunch.h"
#include "progression/Active/SkyPunchSkill.h"
#include "progression/Active/SpinningDefensivePunches.h"
#include "progression/Active/StraightProjectilePunches.h"
#include "progression/Active/WormPunch.h"
#include "progression/Skill.h"
#include "progression/Stats/StatSkills.h"

namespace Skills {

// The body lives in this translation unit alone, so other files can link against a row type's
// reader only through the explicit instantiations listed below.
template <class Row>
void LeveledSkill<Row>::ReadLevels(const engine::json::Json& rows, std::string_view path) {
  // The whole vector is built before it is assigned, so a conversion error leaves the previous
  // rows untouched. The path is passed on to prefix error locations.
  levels = engine::json::ToValue<std::vector<Row>>(rows, path);
  // This must follow the assignment, because it takes only the path and works on the rows just
  // stored.
  CheckLevels(path);
}

// Each use is an explicit instantiation definition and carries its own semicolon. It has to stand
// inside the namespace that encloses the template.
#define FISTFALL_LEVEL_TABLE(Row) \
  template void LeveledSkill<Row>::ReadLevels(const engine::json::Json&, std::string_view);

// A new kind of level row needs its header included above and one line here. List each type once,
// since a template may be explicitly instantiated only once per program; the order has no effect.
FISTFALL_LEVEL_TABLE(Stats::levels::AttackRangeSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::AttackSpeedSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::CollectRangeSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::CoolDownReductionSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::HpRegenSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::MoneyBoostSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::SpeedBoostSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::TotalHpSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::XpBoostSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::DamageSkillLevel)
FISTFALL_LEVEL_TABLE(Stats::levels::SkillDamageSkillLevel)
FISTFALL_LEVEL_TABLE(StraightProjectilePunches::StraightProjectilePunchesSkillLevel)
FISTFALL_LEVEL_TABLE(DiggerPunch::DiggerPunchSkillLevel)
FISTFALL_LEVEL_TABLE(RicochetPunch::RicochetPunchSkillLevel)
FISTFALL_LEVEL_TABLE(SkyPunchSkill::SkyPunchSkillLevel)
FISTFALL_LEVEL_TABLE(SpinningDefensivePunches::SpinningDefensivePunchesSkillLevel)
FISTFALL_LEVEL_TABLE(WormPunch::WormPunchSkillLevel)
FISTFALL_LEVEL_TABLE(PowerShield::PowerShieldSkillLevel)
FISTFALL_LEVEL_TABLE(FireGrenade::FireGrenadeSkillLevel)
FISTFALL_LEVEL_TABLE(FreezeGrenade::FreezeGrenadeSkillLevel)

#undef FISTFALL_LEVEL_TABLE

}  // namespace Skills
