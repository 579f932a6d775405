/*
 * Looks up skills in the table and draws the random choices for an offer. A draw runs in three
 * steps: GetAvailableSkills keeps what is available, GetOfferableSkills removes untaken skills of
 * a full kind, and DrawDistinct picks from the rest. Returned pointers are borrowed, as the
 * table's units share ownership of the skills. Units with an empty skill are tolerated and skipped
 * by the loops.
 */
#include "progression/SkillsDB.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundations/Helpers/UDebug.h"
#include "progression/SkillsHandler.h"

namespace Skills {

namespace {

int CountOf(const std::vector<Skill*>& list) {
  return static_cast<int>(list.size());
}

bool Contains(const std::vector<Skill*>& list, const Skill* skill) {
  return std::find(list.begin(), list.end(), skill) != list.end();
}

}  // namespace

// Members are initialised in declaration order, name before skill, so the label is read from the
// parameter before it is moved away. Swapping the two declarations would leave the name empty.
SkillsDB::DBSkillUnit::DBSkillUnit(std::shared_ptr<Skill> skill)
    : name(skill ? std::string(ToString(skill->Name())) : std::string()), skill(std::move(skill)) {}

void SkillsDB::Init() {
  // The whole table is synced before the first skill is initialised.
  SyncRemote();
  for (const DBSkillUnit& unit : skills) {
    if (unit.skill) unit.skill->Init();
  }
}

void SkillsDB::SyncRemote() {
  for (const DBSkillUnit& unit : skills) {
    if (unit.skill) unit.skill->SyncRemote(dbName);
  }
}

Skill* SkillsDB::GetSkill(int index) const {
  // Negative values must be caught before the cast, which would turn them into huge indexes.
  if (index < 0 || index >= static_cast<int>(skills.size())) return nullptr;
  return skills[static_cast<std::size_t>(index)].skill.get();
}

Skill* SkillsDB::GetSkill(SkillNames name) const {
  for (const DBSkillUnit& unit : skills) {
    if (unit.skill && unit.skill->Name() == name) return unit.skill.get();
  }
  return nullptr;
}

Skill* SkillsDB::GetRandomSkill() const {
  if (skills.empty()) return nullptr;
  // The upper bound is used as exclusive: 5 skills give indexes 0 to 4.
  return GetSkill(engine::Random::Range(0, static_cast<int>(skills.size())));
}

Skill* SkillsDB::GetRandomAvailableSkill() const {
  const int count = static_cast<int>(skills.size());
  if (count > 0) {
    const int start = engine::Random::Range(0, count);
    for (int step = 0; step < count; ++step) {
      // Wraps around so each entry is tried once: with 5 skills and start 3 the order is 3, 4, 0,
      // 1, 2.
      Skill* skill = GetSkill((start + step) % count);
      // Levels count from 0, so with a maxLevel of 5 a skill at level 3 passes and one at 4 does
      // not.
      if (skill && skill->Level() + 1 < skill->maxLevel()) return skill;
    }
  }
  Tarn::Helpers::UDebug::LogWarning("No available skill found");
  return nullptr;
}

std::vector<Skill*> SkillsDB::GetAvailableSkills() const {
  std::vector<Skill*> available;
  for (const DBSkillUnit& unit : skills) {
    if (unit.skill && unit.skill->IsAvailable()) available.push_back(unit.skill.get());
  }
  return available;
}

std::vector<Skill*> SkillsDB::GetOfferableSkills(const std::vector<Skill*>& activeSkills,
                                                 const std::vector<Skill*>& passiveSkills,
                                                 Caps caps) const {
  std::vector<Skill*> offerable = GetAvailableSkills();
  const bool activeFull = CountOf(activeSkills) >= caps.maxActiveSkillCount;
  const bool passiveFull = CountOf(passiveSkills) >= caps.maxPassiveSkillCount;
  // Taken skills stay in even when their kind is full, so they can still level up. With a cap of 4
  // and 4 active skills taken, only a fifth is kept out.
  std::erase_if(offerable, [&](const Skill* skill) {
    if (skill->isActiveSkill) return activeFull && !Contains(activeSkills, skill);
    return passiveFull && !Contains(passiveSkills, skill);
  });
  return offerable;
}

// The candidates come by value, so erasing from them leaves the caller's list alone. A count of
// zero or less gives an empty result.
std::vector<Skill*> SkillsDB::DrawDistinct(std::vector<Skill*> candidates, int count) {
  std::vector<Skill*> drawn;
  while (static_cast<int>(drawn.size()) < count && !candidates.empty()) {
    const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    drawn.push_back(candidates[static_cast<std::size_t>(index)]);
    // Removing the pick prevents repeats and keeps the rest equally likely: three draws from 5
    // candidates choose among 5, then 4, then 3.
    candidates.erase(candidates.begin() + index);
  }
  return drawn;
}

std::vector<Skill*> SkillsDB::GetRandomSkills(int count, const std::vector<Skill*>& activeSkills,
                                              const std::vector<Skill*>& passiveSkills,
                                              Caps caps) const {
  engine::Log::Info(std::to_string(activeSkills.size()) + " " +
                    std::to_string(passiveSkills.size()));
  return DrawDistinct(GetOfferableSkills(activeSkills, passiveSkills, caps), count);
}

std::vector<Skill*> SkillsDB::GetRandomSkills(int count, const std::vector<Skill*>& activeSkills,
                                              const std::vector<Skill*>& passiveSkills) const {
  // The fallback caps sit one above the current counts, so neither kind is ever full: 2 taken
  // active skills give a cap of 3.
  const SkillsHandler* handler = SkillsHandler::instance;
  // Without a skill manager there is no cap to respect.
  const Caps caps =
      handler ? handler->Caps() : Caps{CountOf(activeSkills) + 1, CountOf(passiveSkills) + 1};
  return GetRandomSkills(count, activeSkills, passiveSkills, caps);
}

}  // namespace Skills
