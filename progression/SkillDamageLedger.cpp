/*
 * Adds up damage and kills per skill in a fixed array indexed by skill name.
 */
#include "progression/SkillDamageLedger.h"

namespace Skills {

void SkillDamageLedger::Record(SkillNames skill, float damage, bool killed) {
  const std::size_t slot = Slot(skill);
  // Slot 0 belongs to None, so damage without a skill is dropped, as are names beyond the table.
  if (slot == 0 || slot >= kSlots) return;
  tallies_[slot].damage += damage;
  if (killed) tallies_[slot].kills += 1;
}

SkillTally SkillDamageLedger::Of(SkillNames skill) const {
  const std::size_t slot = Slot(skill);
  return slot < kSlots ? tallies_[slot] : SkillTally{};
}

}  // namespace Skills
