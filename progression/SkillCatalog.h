#pragma once
// Which class carries each skill name: the skill database is read from data by name, and each
// name needs a class to hold its level table. Every skill of the game is known from the start;
// RegisterSkillType lets a caller stand in another class for a name.
#include <functional>
#include <memory>

#include "progression/Skill.h"
#include "progression/SkillNames.h"

namespace Skills {

using SkillFactory = std::function<std::shared_ptr<Skill>()>;

// Replaces an earlier factory of the same name.
void RegisterSkillType(SkillNames name, SkillFactory factory);
// A fresh skill of that name, or null when no class carries it.
std::shared_ptr<Skill> MakeSkill(SkillNames name);

}  // namespace Skills
