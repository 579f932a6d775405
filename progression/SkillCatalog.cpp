/*
 * Maps each skill name to a function that builds its class. MakeSkill looks the name up and calls
 * the function, while RegisterSkillType changes the same table, so a replacement affects the
 * skills made after it and leaves existing ones alone.
 */
#include "progression/SkillCatalog.h"

#include <map>
#include <utility>

#include "progression/Active/DiggerPunch.h"
#include "progression/Active/FireGrenade.h"
#include "progression/Active/FreezeGrenade.h"
#include "progression/Active/PowerShield.h"
#include "progression/Active/RicochetPunch.h"
#include "progression/Active/SkyPunchSkill.h"
#include "progression/Active/SpinningDefensivePunches.h"
#include "progression/Active/StraightProjectilePunches.h"
#include "progression/Active/WormPunch.h"
#include "progression/Stats/StatSkills.h"

namespace Skills {

namespace {

// Wraps the construction of T so that classes with different types fit one table; the
// shared_ptr<T> converts to shared_ptr<Skill> on return.
template <class T>
SkillFactory Factory() {
  return [] { return std::make_shared<T>(); };
}

std::map<SkillNames, SkillFactory>& Factories() {
  // Built on the first call and kept for the life of the program, so a registration made during
  // static initialization still finds the built-in entries in place and can replace them.
  static std::map<SkillNames, SkillFactory> factories{
      {SkillNames::AttackRange, Factory<Stats::AttackRange>()},
      {SkillNames::AttackSpeed, Factory<Stats::AttackSpeed>()},
      {SkillNames::CollectRange, Factory<Stats::CollectRange>()},
      {SkillNames::CoolDownReduction, Factory<Stats::CoolDownReduction>()},
      {SkillNames::Damage, Factory<Stats::Damage>()},
      {SkillNames::HPRegen, Factory<Stats::HPRegen>()},
      {SkillNames::MoneyBoost, Factory<Stats::MoneyBoost>()},
      {SkillNames::SkillDamage, Factory<Stats::SkillDamage>()},
      {SkillNames::SpeedBoost, Factory<Stats::SpeedBoost>()},
      {SkillNames::TotalHP, Factory<Stats::TotalHP>()},
      {SkillNames::XPBoost, Factory<Stats::XPBoost>()},
      {SkillNames::SkyPunch, Factory<SkyPunchSkill>()},
      {SkillNames::SpinningDefensivePunches, Factory<SpinningDefensivePunches>()},
      {SkillNames::StraightProjectilePunches, Factory<StraightProjectilePunches>()},
      {SkillNames::PowerShield, Factory<PowerShield>()},
      {SkillNames::RicochetPunch, Factory<RicochetPunch>()},
      {SkillNames::WormPunch, Factory<WormPunch>()},
      {SkillNames::DiggerPunch, Factory<DiggerPunch>()},
      {SkillNames::FireGrenade, Factory<FireGrenade>()},
      {SkillNames::FreezeGrenade, Factory<FreezeGrenade>()},
  };
  return factories;
}

}  // namespace

void RegisterSkillType(SkillNames name, SkillFactory factory) {
  // Indexing adds the name if it is new and overwrites its factory otherwise.
  Factories()[name] = std::move(factory);
}

std::shared_ptr<Skill> MakeSkill(SkillNames name) {
  const auto found = Factories().find(name);
  // A name can also be registered with an empty function; calling that would throw
  // std::bad_function_call, so it counts as having no class.
  if (found == Factories().end() || !found->second) return nullptr;
  return found->second();
}

}  // namespace Skills
