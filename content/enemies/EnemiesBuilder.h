#pragma once
// Builds the enemies of one stage scene: the serializer that makes the stage's groups and boss
// from the tuning documents before the first frame, with one unit template per kind (enemyIndex
// 0, 1, ...) and the group template; and hands the chest template to the arena's ground when it has
// none. Designer values come from data/enemies/enemies.json; a malformed file throws
// DataError naming the file and the member before anything is made.
//
// The serializer (EnemyGroupers::EnemySerializer::instance) reports a stage document it cannot
// read through its onBuildError, which the stage builder binds to its error panel.
#include <vector>

#include "content/enemies/EnemyData.h"
#include "content/stage/StageContext.h"
#include "enemies/ChestBehaviour.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "engine/core/Template.h"

namespace content {

void BuildEnemies(StageContext& stage);

// One template per unit kind, in enemyIndex order.
std::vector<engine::TemplateOf<Enemy::EnemyBehaviour>> MakeEnemyTemplates(
    const EnemyDocument& document);
engine::TemplateOf<EnemyGroupers::EnemyGroupBehaviour> MakeGroupTemplate(const GroupData& group);
// The chest's item table takes the stage's pickup templates (StagePickupTemplates) when a chest
// is made, so the template may be asked for before the pickups exist.
engine::TemplateOf<Enemy::ChestBehaviour> MakeChestTemplate(const ChestData& chest);
// The chest of the built-in data, for the arena's builder.
engine::TemplateOf<Enemy::ChestBehaviour> ChestTemplate();

}  // namespace content
