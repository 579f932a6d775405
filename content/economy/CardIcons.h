#pragma once
// The pictures of the cards, the stats and the upgrades, painted in code as white shapes (an
// image's colour tints them), named in the economy tables ("glove", "shield", ...). Each is
// painted once per engine and kept in the interface's atlas.
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content {

std::vector<std::string_view> CardIconNames();
// An unknown name gets the star, with a warning naming it.
engine::SpritePtr CardIconSprite(std::string_view iconName);

}  // namespace content
