#pragma once
// The player area of a stage scene: the character (body, head with a face, shoulders, legs,
// two stretching arms ending in boxing gloves, the direction arrow at its feet, the hit flash,
// the heal sparkle and the punch bursts) with its components and designer values from
// data/player/player.json, the health bar over its head on the stage canvas, and the point
// the camera follows.
#include "content/player/PlayerData.h"
#include "content/stage/StageContext.h"
#include "engine/core/Template.h"
#include "player/PlayerBehaviour.h"

namespace content {

// Builds the player into the current (stage) scene. Expects the stage builder's camera,
// canvas and joystick in `stage`; without them the player still works, unsteered and barless.
void BuildPlayer(StageContext& stage);

// The character alone: a root carrying PlayerBehaviour, MovementHandler, PlayerAttackHandler
// and PunchSoundHandler, wired to its own parts; scene values (joystick, health bar, the point
// the camera follows) are left for BuildPlayer.
engine::TemplateOf<PlayerBehaviour> MakePlayerTemplate(const PlayerDesign& design);

}  // namespace content
