#pragma once
// Preview scenes: stage 1 as it looks with a panel open, for screenshots and for checking a
// panel by eye (`--scene preview-pause --screenshot pause.png`). They stand outside the stage
// order: they never switch to the stored stage and store nothing at start-up.
namespace engine {
class SceneManager;
}

namespace content {

enum class StagePreview { Pause, Complete, Fail, Coins, LowHealth };

inline constexpr int kPreviewPauseSceneIndex = 201;
inline constexpr int kPreviewCompleteSceneIndex = 202;
inline constexpr int kPreviewFailSceneIndex = 203;
inline constexpr int kPreviewCoinsSceneIndex = 204;
inline constexpr int kPreviewLowHealthSceneIndex = 205;

void BuildStagePreview(StagePreview preview);
void RegisterStagePreviews(engine::SceneManager& scenes);

}  // namespace content
