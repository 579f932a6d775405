#pragma once
// Reads the skill database from data/skills/: an index that lists the skills in table order,
//
//   skills/skills.json      { "dbName": "stage", "skills": ["Damage", "AttackSpeed", ...] }
//
// and one table per skill, named after it, with its card look and level rows:
//
//   skills/Damage.json      { "uiName": "Heavy Fists", "icon": "fist", "isActiveSkill": false,
//                             "levels": [ { "description": "...", "damage": 1.2 }, ... ] }
//
// Either the whole database is read or nothing is: an unreadable file, an index without skills,
// a name that is no skill (or that no class carries, or that is listed twice), a table without
// rows or a row member of the wrong type throws SkillDataError with one message naming the file
// and the entry ("skills/Damage.json: levels[2].damage: ...").
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "progression/SkillsDB.h"

namespace Skills {

class SkillDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of a data file by its path under data/, or nothing when there is no such file.
using DataFileReader = std::function<std::optional<std::string>(std::string_view path)>;

inline constexpr std::string_view kSkillIndexFile = "skills/skills.json";

// Reads through `read` (the files compiled into the game when empty).
std::shared_ptr<SkillsDB> LoadSkillsDB(const DataFileReader& read = {});

// The database of this app run, read on first use: skills keep their state between stages and
// are reset by each new skill manager.
std::shared_ptr<SkillsDB> SharedSkillsDB();

}  // namespace Skills
