/*
 * Gives the scene manager an index, a name and a builder for the boot, stage, sandbox and stress
 * scenes, then lets the preview modules add theirs.
 */
#include "content/Scenes.h"

#include <string>

#include "content/SandboxScene.h"
#include "content/SandboxStress.h"
#include "content/economy/ShopPreview.h"
#include "content/progression/SkillsPreview.h"
#include "content/stage/BootScene.h"
#include "content/stage/StagePreview.h"
#include "content/stage/StageScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(kBootSceneIndex, "boot", BuildBootScene);
  // The scene index doubles as the stage number, so stages must end below 100, the sandbox's
  // index. The lambda copies it to outlive the loop.
  for (int stage = kFirstStageSceneIndex; stage <= StageSceneCount(); ++stage) {
    scenes.Register(stage, "stage" + std::to_string(stage), [stage] { BuildStageScene(stage); });
  }
  scenes.Register(kSandboxSceneIndex, "sandbox", BuildSandboxScene);
  scenes.Register(kStressSceneIndex, "stress", BuildStressScene);
  RegisterStagePreviews(scenes);
  RegisterShopPreviews(scenes);
  RegisterSkillsPreview(scenes);
}

}  // namespace content
