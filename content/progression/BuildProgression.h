#pragma once
// Builds the run progression of one stage scene: the experience counter with its gem sizes and
// level bar, the pickup templates (for the chests' builder, through StagePickupTemplates), the
// skill manager with the skill database, the level-up offer panel, the owned-skill rows and the
// tap-to-continue hint.
//
// The designer values come from data/progression/progression.json and the skill tables from
// data/skills/. A broken file throws (DataError, Skills::SkillDataError) with one
// message naming the file and the entry, before anything is made: the stage never starts with a
// half-read table.
#include "content/stage/StageContext.h"

namespace content {

void BuildProgression(StageContext& stage);

}  // namespace content
