#pragma once
// The stress scene: a horde of 2,000 enemy-like shapes of 12 kinds (mesh and colour) milling
// about, and 500 pickups of two kinds bobbing among them, all in view, each enemy with a blob
// shadow. What --stats reports here is the renderer's cost at the game's worst.
namespace content {

inline constexpr int kStressSceneIndex = 101;
inline constexpr int kStressEnemyCount = 2000;
inline constexpr int kStressPickupCount = 500;

void BuildStressScene();

}  // namespace content
