#pragma once
// The boss area of a stage scene: the eight boss templates (bossIndex 0..7) that the enemy
// serializer copies, each with its model, arena Rectangle and rising walls, its area attack
// (lobbed projectile, landing markers, fly curve) and its charge (lane marker, dust effect).
//
// A boss whose template and record cannot fight (an arena that is not a Rectangle or too small
// for a charge, attacks not area then charge, an area shape that is not a Circle, a speed of 0)
// is refused when the stage is built: one error line names the template, and the copy is
// removed instead of hanging its attack loop later.
#include <string>
#include <vector>

#include "content/boss/BossData.h"
#include "content/stage/StageContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "persistence/TuningRecords.h"

namespace content {

void BuildBoss(StageContext& stage);

std::vector<engine::Template> MakeBossTemplates(const BossDocument& document);
// Hands the record to the copy and refuses a boss that cannot fight; false when refused.
bool SyncBossCopy(engine::SceneObject& copy, const EnemyGroupers::BossData& data);

}  // namespace content
