#include "content/Scenes.h"

#include "content/BootScene.h"
#include "content/SandboxScene.h"
#include "content/SandboxStress.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(kBootSceneIndex, "boot", BuildBootScene);
  scenes.Register(kSandboxSceneIndex, "sandbox", BuildSandboxScene);
  scenes.Register(kStressSceneIndex, "stress", BuildStressScene);
}

}  // namespace content
