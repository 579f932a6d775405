#pragma once
// What each skill has done this run: the damage it handed out and the kills it made, so the end
// of a run can say which skill carried it.
#include <array>
#include <cstddef>

#include "progression/SkillNames.h"

namespace Skills {

struct SkillTally {
  double damage = 0;
  int kills = 0;
};

class SkillDamageLedger {
 public:
  void Record(SkillNames skill, float damage, bool killed);
  // Zero for a skill that has not hit anything (and for None).
  SkillTally Of(SkillNames skill) const;
  void Clear() { tallies_ = {}; }

 private:
  static constexpr std::size_t kSlots = kSkillNameTexts.size();
  static std::size_t Slot(SkillNames skill) { return static_cast<std::size_t>(skill) + 1; }

  std::array<SkillTally, kSlots> tallies_{};
};

}  // namespace Skills
