#pragma once
// The stage's game camera for the horde benchmarks: at the stage tuning's follow offset from
// the player, looking at it, moved after every frame as the stage's camera rig moves. Work that
// depends on what the player sees (posing only the units in view every frame) is then measured
// as a stage does it.
namespace bench {

void AddStageCamera();

}  // namespace bench
