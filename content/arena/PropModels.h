#pragma once
// The arena's prop models, built from primitive meshes: chunky, high-contrast shapes that read
// from the high game camera. Each stands on its pivot, carries a blob shadow, and blocks
// movement with one upright capsule on the obstacle layer (which GroundHandler's occupancy
// test, the player's obstacle test and the navigation mesh all see).
//
// Colours come with the prop set (data/arena/props.json): colors[0] is the main body
// (canopy, rock, crystal ...), colors[1] the second part (trunk, stem, base), colors[2] a
// detail; missing ones fall back to the model's own.
#include <string_view>
#include <vector>

#include "content/arena/ArenaData.h"
#include "engine/core/Template.h"

namespace content {

bool IsPropKind(std::string_view kind);
std::vector<std::string_view> PropKinds();

// A template named after the kind; an unknown kind gives an empty template.
engine::Template MakePropTemplate(const PropEntry& entry);

}  // namespace content
