/*
 * Loads the stored stage when its scene index lies between the first stage and the stage count,
 * both included, and the first stage otherwise, as soon as its component starts.
 */
#include "content/stage/BootScene.h"

#include "content/stage/StageScene.h"
#include "engine/core/Engine.h"
#include "persistence/SaveLoadManager.h"

namespace content {
namespace {

class StageOpener : public engine::Component {
 protected:
  void OnStarted() override {
    const int stored = SaveLoadManager::GetLastPlayedLevel();
    const bool exists = stored >= kFirstStageSceneIndex && stored <= StageSceneCount();
    engine::Scenes().LoadScene(exists ? stored : kFirstStageSceneIndex);
  }
};

}  // namespace

void BuildBootScene() {
  engine::CreateObject("Boot").AddComponent<StageOpener>();
}

}  // namespace content
