#include "content/stage/StagePreview.h"

#include "content/stage/StageScene.h"
#include "engine/core/Engine.h"
#include "stage/InGameUI.h"

namespace content {
namespace {

// Runs after the stage controller's start-up (it is created later) and opens the panel.
class PreviewOpener : public engine::Component {
 public:
  StagePreview preview = StagePreview::Pause;

 protected:
  void OnStarted() override {
    InGameUI* ui = InGameUI::instance;
    if (!ui) return;
    ui->StartLevel();
    switch (preview) {
      case StagePreview::Pause:
        ui->PauseGame();
        break;
      case StagePreview::Complete:
        ui->StartRoutine(ui->LevelComplete());
        break;
      case StagePreview::Fail:
        ui->StartRoutine(ui->LevelFail());
        break;
      case StagePreview::Coins:
        // The developer key A: coin pieces pop at the middle and fly to the counter.
        if (ui->onSpawnCoinsKey) ui->onSpawnCoinsKey();
        break;
    }
  }
};

}  // namespace

void BuildStagePreview(StagePreview preview) {
  BuildStageScene(kFirstStageSceneIndex);
  if (engine::SceneObject* flow = engine::CurrentWorld().FindObject("InGameUI")) {
    if (auto* ui = flow->GetComponent<InGameUI>()) ui->opensStoredScene = false;
  }
  engine::CreateObject("Preview").AddComponent<PreviewOpener>().preview = preview;
}

void RegisterStagePreviews(engine::SceneManager& scenes) {
  scenes.Register(kPreviewPauseSceneIndex, "preview-pause",
                  [] { BuildStagePreview(StagePreview::Pause); });
  scenes.Register(kPreviewCompleteSceneIndex, "preview-complete",
                  [] { BuildStagePreview(StagePreview::Complete); });
  scenes.Register(kPreviewFailSceneIndex, "preview-fail",
                  [] { BuildStagePreview(StagePreview::Fail); });
  scenes.Register(kPreviewCoinsSceneIndex, "preview-coins",
                  [] { BuildStagePreview(StagePreview::Coins); });
}

}  // namespace content
