/*
 * Gives skills their default behaviour: level changes, the reset between runs, and damage and
 * cooldown scaled by the skill manager. Without a manager the stored row values are used as they
 * are.
 */
#include "progression/Skill.h"

#include <string>

#include "engine/json/Records.h"
#include "foundations/Helpers/UDebug.h"
#include "progression/SkillsHandler.h"

namespace Skills {

float Skill::SkillLevel::Damage() const {
  const SkillsHandler* handler = SkillsHandler::instance;
  // A stored damage of 10 with a multiplier of 1.5 gives 15.
  return handler ? damage * handler->damageMultiplier.Get() : damage;
}

float Skill::SkillLevel::CoolDown() const {
  const SkillsHandler* handler = SkillsHandler::instance;
  return handler ? coolDown * handler->coolDownMultiplier.Get() : coolDown;
}

std::string Skill::Description() const {
  return {};
}

int Skill::maxLevel() const {
  return storedMaxLevel_;
}

void Skill::LevelUp() {
  // No upper limit here; LeveledSkill clamps the row it reads instead.
  _level += 1;
  Tarn::Helpers::UDebug::Log("Skill ", ToString(Name()), " leveled up to ", _level);
}

void Skill::Activate() {
  // Level 0 is the first row, so taking a skill already gives it that row's values.
  _level = 0;
  IsActivated = true;
}

void Skill::Deactivate() {
  IsActivated = false;
}

void Skill::SyncRemote(const std::string&) {}

void Skill::Init() {
  IsActivated = false;
  _level = 0;
  ResetRunState();
}

void Skill::ReadLevels(const engine::json::Json&, std::string_view path) {
  throw engine::json::ConversionError(std::string(path), "this skill has no level table");
}

}  // namespace Skills
