/*
 * Turns the --skills text into a checked list and hands that list to the game's skill manager.
 * ParseStartingSkills splits at commas and lets ParseEntry check each name and level against the
 * shared skill table, so a bad entry throws before any skill is taken. BeforeFrame later looks the
 * names up again, this time in the manager's own table, and takes each skill at its level.
 */
#include "app/StartingSkills.h"

#include <charconv>
#include <stdexcept>

#include "progression/SkillsDBLoader.h"
#include "progression/SkillsHandler.h"

namespace app {

namespace {

Skills::Skill* FindSkill(const Skills::SkillsDB& db, const std::string& name) {
  const auto value = Skills::SkillNameFromString(name);
  return value ? db.GetSkill(*value) : nullptr;
}

StartingSkill ParseEntry(const std::string& entry, const Skills::SkillsDB& db) {
  StartingSkill skill;
  const std::size_t colon = entry.find(':');
  skill.name = entry.substr(0, colon);
  const Skills::Skill* found = FindSkill(db, skill.name);
  if (!found) {
    throw std::invalid_argument("--skills: there is no skill named \"" + skill.name + "\"");
  }
  if (colon == std::string::npos) return skill;
  const std::string level = entry.substr(colon + 1);
  const char* end = level.data() + level.size();
  // from_chars must consume the whole text, so "3x" is refused, as are an empty level, "+3" and a
  // number too big for an int.
  const auto [stop, error] = std::from_chars(level.data(), end, skill.level);
  if (error != std::errc() || stop != end || skill.level < 1) {
    throw std::invalid_argument("--skills: " + skill.name + ": the level must be a whole number " +
                                "from 1, got \"" + level + "\"");
  }
  if (skill.level > found->maxLevel()) {
    throw std::invalid_argument("--skills: " + skill.name + ": level " + level +
                                " is past its last level, " + std::to_string(found->maxLevel()));
  }
  return skill;
}

}  // namespace

std::vector<StartingSkill> ParseStartingSkills(const std::string& text) {
  const std::shared_ptr<Skills::SkillsDB> db = Skills::SharedSkillsDB();
  std::vector<StartingSkill> skills;
  std::size_t from = 0;
  // The <= lets a trailing comma, or an empty text, produce one last empty entry that goes through
  // the same name check. For "A,B" from goes 0, 2, 4 and the loop ends.
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    skills.push_back(ParseEntry(text.substr(from, comma - from), *db));
    from = comma + 1;
  }
  return skills;
}

void StartingSkills::BeforeFrame() {
  Skills::SkillsHandler* handler = Skills::SkillsHandler::instance;
  // Without a manager or its table nothing is marked as done, so a later frame tries again.
  if (!handler || handler == takenOn_ || !handler->skillsDB) return;
  takenOn_ = handler;
  for (const StartingSkill& start : skills_) {
    handler->TakeSkillNow(FindSkill(*handler->skillsDB, start.name), start.level);
  }
}

}  // namespace app
