#pragma once
// The skill cards' icons, painted in code as white shapes (the card's image tints them), and
// the colour of each icon's badge. Icons are named in the skill tables ("fist", "bolt", ...).
// Each is painted once per engine and kept in the interface's atlas.
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"
#include "progression/SkillsDB.h"

namespace content {

// The names SkillIconSprite knows.
std::vector<std::string_view> SkillIconNames();
// An unknown name gets the star, with a warning naming it.
engine::SpritePtr SkillIconSprite(std::string_view iconName);
glm::vec4 SkillIconColour(std::string_view iconName);
// Gives every skill of the table its sprite.
void ResolveSkillIcons(const Skills::SkillsDB& db);

}  // namespace content
