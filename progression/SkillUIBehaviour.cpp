/*
 * Fills a skill card from a skill once, when SetSkill is called, and passes clicks to the skill
 * manager.
 */
#include "progression/SkillUIBehaviour.h"

#include "progression/SkillsHandler.h"

namespace Skills {

void SkillUIBehaviour::SetSkill(Skill* shown) {
  skill = shown;
  // Null makes clicks do nothing but leaves the old visuals in place.
  if (!skill) return;
  if (icon) icon->sprite = skill->icon;
  if (nameText) nameText->text = skill->uiName;
  if (descriptionText) descriptionText->text = skill->Description();
  if (badge) badge->color = skill->iconColor;
  if (levelText) levelText->text = LevelTag(*skill);
}

void SkillUIBehaviour::OnClick() {
  if (SkillsHandler::instance && skill) SkillsHandler::instance->TakeSkill(skill);
}

std::string SkillUIBehaviour::LevelTag(const Skill& skill) {
  if (!skill.IsActivated) return "NEW!";
  // Rows count from 0, so row 2 reads "LEVEL 3".
  return "LEVEL " + std::to_string(skill.OfferedRow() + 1);
}

}  // namespace Skills
