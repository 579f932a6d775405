#pragma once
// A stage scene with what the boss meets in play: the stage controller (with its boss health
// bar and stage-complete panel), the timer bar's manager, the player's body and movement, and
// the enemy serializer handed the real boss templates and a boss record of the test's own,
// over an in-memory save store. The stage is not started until a test says so.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/boss/BossBuilder.h"
#include "content/boss/BossData.h"
#include "enemies/Boss/AreaAttack.h"
#include "enemies/Boss/BossBehaviour.h"
#include "enemies/Boss/ChargeAttack.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "enemies/EnemySerializer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Joystick.h"
#include "engine/json/Records.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundations/Helpers/GameLayers.h"
#include "persistence/RemoteHelper.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/TuningRecords.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "stage/GameManager.h"
#include "stage/InGameUI.h"

namespace BossTest {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kPlayerHP = 1000.0f;
constexpr float kPlayArea = 100.0f;

// Counts the boss animator's triggers and notes where the body stood at each "idle".
class TriggerCountingRig : public engine::AnimationRig {
 public:
  engine::Ref<engine::SceneObject> body;
  int attack1 = 0;
  int attack2 = 0;
  std::vector<glm::vec3> idlePositions;

  void Pose(engine::Animator& animator, float) override {
    if (animator.ConsumeTrigger("attack1")) ++attack1;
    if (animator.ConsumeTrigger("attack2")) ++attack2;
    if (animator.ConsumeTrigger("idle") && body)
      idlePositions.push_back(body->transform().position());
  }
};

// A short start time, a quick aimed lob of three and a random double charge.
inline EnemyGroupers::BossData TestRecord() {
  EnemyGroupers::BossData record;
  record.bossIndex = 0;
  record.bossHP = 100;
  record.mevementSpeed = 4;
  record.startTime = 0.5f;
  record.areaAttackDamage = 1;
  record.areaAttackParticleSpeed = 2;
  record.areaAttackDelayBetweenAttacks = 0.3f;
  record.areaAttackCount = 3;
  record.areaAttackAimToPlayer = 1;
  record.chargeAttackDamage = 2;
  record.chargeRadius = 1;
  record.chargeDelay = 1;
  record.chargeChargeDelay = 0.5f;
  record.chargeSpeed = 3;
  record.chargeDamageImpulseDelay = 0.1f;
  record.chargeCount = 2;
  record.touchDamage = 1;
  return record;
}

class BossSceneTest : public ::testing::Test {
 protected:
  BossSceneTest() {
    SaveLoadManager::UseStore(store.get());
    engine.scenes().Register(1, "boss stage", [this] { BuildScene(); });
  }
  ~BossSceneTest() override {
    RemoteHelper::GetInstance().ResetDocuments();
    SaveLoadManager::UseStore(nullptr);
    Enemy::Boss::BossBehaviour::IsBossActive = false;
  }

  // Builds the stage with this boss record (and the boss document's templates) and runs its
  // first frame, in which the serializer makes the boss.
  void Open(const EnemyGroupers::BossData& record) {
    engine::json::Json stages = engine::json::Json::object();
    stages["0"] = engine::json::FromRecord(record);
    RemoteHelper::GetInstance().SetDocumentText(RemoteHelper::Document::Bosses, stages.dump());
    RemoteHelper::GetInstance().SetDocumentText(RemoteHelper::Document::EnemyGroups,
                                                R"({"1": []})");
    EnemyGroupers::EnemyGroupBehaviour::groupIndexCounter = 0;
    engine.scenes().LoadNow(1);
    engine.RunFrame(kFrame);
  }

  void BuildScene() {
    engine::SceneObject& canvas = engine::CreateUiElement("canvas").sceneObject();
    canvas.AddComponent<engine::Canvas>();
    InGameUI& ui = canvas.AddComponent<InGameUI>();
    ui.levelCountOfGame = 10;
    engine::SceneObject& bar =
        engine::CreateUiElement("boss bar", &canvas.transform()).sceneObject();
    ui.bossHPBar = &bar.AddComponent<engine::Slider>();
    bar.SetActive(false);
    engine::SceneObject& complete =
        engine::CreateUiElement("complete", &canvas.transform()).sceneObject();
    complete.SetActive(false);
    ui.levelCompletePanel = &complete;

    engine::SceneObject& managers = engine::CreateObject("managers");
    auto& gameManager = managers.AddComponent<GameManager>();
    gameManager.enemyHPMultiplierByLevel = {1.0f};
    gameManager.timer = &engine::CreateUiElement("timer", &canvas.transform())
                             .sceneObject()
                             .AddComponent<engine::Slider>();

    engine::SceneObject& body = engine::CreateObject("player");
    body.SetLayer(GameLayers::kPlayer);
    body.transform().SetPosition(playerStart);
    auto& player = body.AddComponent<PlayerBehaviour>();
    player.maxHP.Value = kPlayerHP;
    auto& movement = body.AddComponent<MovementHandler>();
    movement.player = &body;
    // Steered by the arrow keys, as a player at a keyboard would.
    movement.joystick = &engine::CreateUiElement("joystick", &canvas.transform())
                             .sceneObject()
                             .AddComponent<engine::Joystick>();
    movement.playArea = kPlayArea;

    engine::SceneObject& enemies = engine::CreateObject("enemies");
    auto& serializer = enemies.AddComponent<EnemyGroupers::EnemySerializer>();
    serializer.bosses = content::MakeBossTemplates(document);
    serializer.syncBoss = [](engine::SceneObject& copy, const EnemyGroupers::BossData& data) {
      content::SyncBossCopy(copy, data);
    };
  }

  void StartStage() { InGameUI::instance->levelStarted = true; }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  template <class Condition>
  bool RunUntil(Condition done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }
  static double Now() { return engine::Time().time(); }

  static Enemy::Boss::BossBehaviour* FindBoss() {
    return engine::CurrentWorld().FindComponent<Enemy::Boss::BossBehaviour>();
  }
  static Enemy::Boss::BossBehaviour& boss() { return *FindBoss(); }
  static Enemy::Boss::Attacks::AreaAttack& area() {
    return *dynamic_cast<Enemy::Boss::Attacks::AreaAttack*>(boss().AttackAt(0));
  }
  static Enemy::Boss::Attacks::ChargeAttack& charge() {
    return *dynamic_cast<Enemy::Boss::Attacks::ChargeAttack*>(boss().AttackAt(1));
  }
  static PlayerBehaviour& player() { return *PlayerBehaviour::instance; }
  static glm::vec3 PlayerPosition() { return MovementHandler::instance->PlayerPosition(); }

  // Shows the hidden body so that its animator runs, and puts a counting rig on it.
  static TriggerCountingRig& CountTriggers() {
    boss().boss->SetActive(true);
    auto& rig = boss().anim->EmplaceRig<TriggerCountingRig>();
    rig.body = boss().boss;
    return rig;
  }
  // One attack as the attack loop runs it, until it is over.
  bool RunAttack(Enemy::Boss::Attacks::Attack& attack, double seconds = 10.0) {
    attack.PreAttack(boss(), *boss().shapeValues);
    attack.OnAttack(boss(), *boss().shapeValues);
    return RunUntil([&attack] { return !attack.isAttacking; }, seconds);
  }

  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  content::BossDocument document = content::LoadBossDocument();
  glm::vec3 playerStart{3.0f, 0.0f, -2.0f};
};

}  // namespace BossTest
