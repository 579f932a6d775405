#pragma once
// The stage database of the ten stages, from data/arena/levels.json: each stage's length and
// its groups as placed in the stage scene, spawning on circles around the player. The groups'
// enemy kinds index `enemyTemplates`, which become the database's objects.
#include <vector>

#include "content/arena/ArenaData.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "engine/core/Template.h"
#include "stage/LevelDB.h"

namespace content {

LevelDB BuildLevelDB(const std::vector<LevelEntry>& levels,
                     const engine::TemplateOf<EnemyGroupers::EnemyGroupBehaviour>& grouper,
                     const std::vector<engine::Template>& enemyTemplates);

// The ten stages of data/arena/levels.json with the built-in enemy kinds and group template;
// made on first use.
const LevelDB& StageLevelDB();

}  // namespace content
