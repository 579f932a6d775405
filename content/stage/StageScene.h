#pragma once
// The stage scenes, indexes 1 to levelCountOfGame (data/stage/stages.json): light, sky and
// camera in the stage's mood, the ground, the managers of the stage flow with their designer
// values, and the canvas with the head-up display, the joystick and every panel.
#include "content/stage/StageContext.h"

namespace content {

inline constexpr int kFirstStageSceneIndex = 1;

// How many stage scenes there are (the stage table's levelCountOfGame).
int StageSceneCount();

// Builds stage `stageNumber` into the current world and answers what the areas' builders get.
StageContext BuildStageScene(int stageNumber);

}  // namespace content
