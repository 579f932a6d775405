#include "content/stage/StagePreview.h"

#include "content/stage/StageScene.h"
#include "engine/core/Engine.h"
#include "player/PlayerBehaviour.h"
#include "stage/InGameUI.h"

namespace content {
namespace {

// Runs after the stage controller's start-up (it is created later) and opens the panel.
class PreviewOpener : public engine::Component {
 public:
  StagePreview preview = StagePreview::Pause;

 protected:
  void OnFrame() override {
    // A quarter of the health left and a hit just taken: the warning look.
    PlayerBehaviour* player = PlayerBehaviour::instance;
    if (preview != StagePreview::LowHealth || !player || ++frames_ != 30) return;
    player->currentHP = player->maxHP * 0.25f;
    player->TakeDamage(1.0f, player->transform().position());
  }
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
      case StagePreview::LowHealth:
        break;  // once the run has set the player's health up (OnFrame)
      case StagePreview::Coins:
        // The developer key A: coin pieces pop at the middle and fly to the counter.
        if (ui->onSpawnCoinsKey) ui->onSpawnCoinsKey();
        break;
    }
  }

 private:
  int frames_ = 0;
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
  scenes.Register(kPreviewLowHealthSceneIndex, "preview-low-health",
                  [] { BuildStagePreview(StagePreview::LowHealth); });
  scenes.Register(kPreviewCoinsSceneIndex, "preview-coins",
                  [] { BuildStagePreview(StagePreview::Coins); });
}

}  // namespace content
