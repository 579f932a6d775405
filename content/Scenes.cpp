#include "content/Scenes.h"

#include "content/BootScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(kBootSceneIndex, "boot", BuildBootScene);
}

}  // namespace content
