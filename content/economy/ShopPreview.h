#pragma once
// Preview scenes of the between-runs screens, for screenshots and for checking them by eye
// (`--scene preview-cards --screenshot cards.png`): stage 1's start screen with a player who
// has played a while (coins, a few upgrades, stat levels and cards) and one screen open. They
// play on a save kept in memory, so looking never changes the real one.
namespace engine {
class SceneManager;
}

namespace content {

inline constexpr int kPreviewShopSceneIndex = 211;
inline constexpr int kPreviewStatsSceneIndex = 212;
inline constexpr int kPreviewCardsSceneIndex = 213;
inline constexpr int kPreviewCardSceneIndex = 214;
inline constexpr int kPreviewBoughtSceneIndex = 215;
// The start screen with the menu row holding the key focus (as after Tab or the gamepad's Y).
inline constexpr int kPreviewShopKeysSceneIndex = 216;

void RegisterShopPreviews(engine::SceneManager& scenes);

}  // namespace content
