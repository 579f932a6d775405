#pragma once
// The arena of one stage: the ground that follows the player with a world-fixed pattern, the
// prop set of the stage's theme placed just outside the view, chests as the player travels,
// the navigation mesh under the player, and the stage database. Designer values come from
// data/arena/arena.json and data/arena/props.json.
//
// Builds on a scene made by the stage builder (the camera of StageContext::camera); the player
// may be built after it, as GroundHandler and ArenaNavMesh find the player when they start.
// A malformed data file throws engine::json::ConversionError naming the file and the member.
#include "content/stage/StageContext.h"

namespace content {

void BuildArena(StageContext& stage);

}  // namespace content
