#include "content/progression/SkillsPreview.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/enemies/EnemiesBuilder.h"
#include "content/enemies/EnemyData.h"
#include "content/stage/StageScene.h"
#include "enemies/EnemyBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "player/MovementHandler.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"
#include "stage/InGameUI.h"

namespace content {
namespace {

// Enough to show every skill at work, few enough that the projectiles are not hidden among them.
constexpr int kCrowd = 60;
// Tough and harmless, so the crowd lasts through a screenshot and the player stands its ground.
constexpr float kCrowdHP = 400.0f;

// Starts the stage, takes every active skill at its last level and rings the player with a
// crowd; runs after the stage's managers are awake.
class SkillsPreviewOpener : public engine::Component {
 protected:
  void OnStarted() override {
    InGameUI* ui = InGameUI::instance;
    Skills::SkillsHandler* skills = Skills::SkillsHandler::instance;
    if (!ui || !skills || !skills->skillsDB) return;
    ui->StartLevel();
    // No offer may pause the preview.
    if (XPHandler::instance) XPHandler::instance->neededXPs = {1e9f};
    skills->maxActiveSkillCount = 9;
    for (const auto& unit : skills->skillsDB->skills) {
      if (unit.skill && unit.skill->isActiveSkill) {
        skills->TakeSkillNow(unit.skill.get(), unit.skill->maxLevel());
      }
    }
    SurroundPlayer();
  }

 private:
  void SurroundPlayer() {
    const glm::vec3 centre =
        MovementHandler::instance ? MovementHandler::instance->PlayerPosition() : glm::vec3(0.0f);
    const auto kinds = MakeEnemyTemplates(LoadEnemyDocument());
    if (kinds.empty()) return;
    for (int i = 0; i < kCrowd; ++i) {
      Enemy::EnemyBehaviour* unit = kinds[static_cast<std::size_t>(i) % kinds.size()].Instantiate();
      if (!unit) continue;
      const float around = engine::Random::Range(0.0f, glm::two_pi<float>());
      const float distance = engine::Random::Range(3.5f, 14.0f);
      unit->transform().SetPosition(centre +
                                    glm::vec3(std::cos(around), 0.0f, std::sin(around)) * distance);
      unit->SetEnemy(kCrowdHP, 0.0f, 0.0f, 1.5f);
    }
  }
};

}  // namespace

void BuildSkillsPreview() {
  BuildStageScene(kFirstStageSceneIndex);
  if (engine::SceneObject* flow = engine::CurrentWorld().FindObject("InGameUI")) {
    if (auto* ui = flow->GetComponent<InGameUI>()) ui->opensStoredScene = false;
  }
  engine::CreateObject("Skills Preview").AddComponent<SkillsPreviewOpener>();
}

void RegisterSkillsPreview(engine::SceneManager& scenes) {
  scenes.Register(kPreviewSkillsSceneIndex, "preview-skills", BuildSkillsPreview);
}

}  // namespace content
