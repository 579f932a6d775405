#pragma once
// `--scene preview-skills`: stage 1 with all nine active skills at their top level, firing into
// a crowd around the player, for screenshots and for judging the skills' looks by eye. Like the
// other previews it stands outside the stage order and stores nothing at start-up.
namespace engine {
class SceneManager;
}

namespace content {

inline constexpr int kPreviewSkillsSceneIndex = 210;

void BuildSkillsPreview();
void RegisterSkillsPreview(engine::SceneManager& scenes);

}  // namespace content
