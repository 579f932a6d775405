#pragma once
// A skill card: icon, name and the description of the level a pick would give. Offer cards
// take the skill when clicked; owned-skill cards only show it. The badge behind the icon takes
// the skill's colour, and the level tag says "NEW!" for a skill not taken yet, else the level
// the pick leads to; both are optional.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "progression/Skill.h"

namespace Skills {

class SkillUIBehaviour : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TextLabel> nameText;
  engine::Ref<engine::TextLabel> descriptionText;
  engine::Ref<engine::Image> badge;
  engine::Ref<engine::TextLabel> levelText;
  // Not owned: skills live in the skill database, which outlasts the card.
  Skill* skill = nullptr;

  void SetSkill(Skill* shown);
  void OnClick();

  // "NEW!" or "LEVEL n", n counted from 1.
  static std::string LevelTag(const Skill& skill);
};

}  // namespace Skills
