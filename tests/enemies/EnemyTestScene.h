/*
 * Gives each test its own engine and in-memory store, loads the scene, lays out the walkable area
 * and runs one frame before the test body starts. From then on time moves only through RunFrames
 * and RunSeconds, and releases wait until a test calls StartLevel on ui(). Tests get units either
 * from a group that was handed UnitTemplate or directly from ArmedUnit. The counters for living
 * units and wiped-out groups are static, so the constructor sets them back to zero.
 */
#pragma once
// A stage scene with the smallest real set-up enemies need: the stage controller, the health
// multiplier table, the player's movement handler with a body to chase, the experience handler
// with one gem size, and a flat walkable area; plus a plain unit template with every part a
// unit expects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundations/Helpers/GameLayers.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "progression/Currency3D.h"
#include "progression/XPHandler.h"
#include "stage/GameManager.h"
#include "stage/InGameUI.h"

namespace EnemyTest {

constexpr double kFrame = 1.0 / 60.0;

// The builder runs for every unit made, so each one gets its own parts. The pointers have to be
// filled in here because the unit is put together in code.
inline engine::TemplateOf<Enemy::EnemyBehaviour> UnitTemplate() {
  return engine::TemplateOf<Enemy::EnemyBehaviour>(
      engine::Template("unit", [](engine::SceneObject& root) {
        root.SetLayer(GameLayers::kEnemy);
        auto& unit = root.AddComponent<Enemy::EnemyBehaviour>();
        unit.agent = &root.AddComponent<engine::NavigationAgent>();
        unit._collider = &root.AddComponent<engine::SphereCollider>();
        unit.anim = &root.AddComponent<engine::Animator>();
        unit.damageMesh = &engine::CreateObject("damageMesh", &root.transform());
        unit.frozenMesh = &engine::CreateObject("frozenMesh", &root.transform());
        engine::SceneObject& fx = engine::CreateObject("dieFX", &root.transform());
        auto& effect = fx.AddComponent<engine::ParticleEffect>();
        // The effect must not play when the unit appears, and once started it ends by itself.
        effect.playOnAwake = false;
        effect.looping = false;
        unit.dieFX = &effect;
      }));
}

// Sets the type and collider by hand, as UnitTemplate does for its parts. GemCount finds gems by
// the Currency3D component added here.
inline engine::TemplateOf<Currency3D> GemTemplate() {
  return engine::TemplateOf<Currency3D>(engine::Template("gem", [](engine::SceneObject& root) {
    root.SetLayer(GameLayers::kPickup);
    auto& gem = root.AddComponent<Currency3D>();
    gem.type = Currency3D::Type::xp;
    gem._collider = &root.AddComponent<engine::SphereCollider>();
  }));
}

class EnemySceneTest : public ::testing::Test {
 protected:
  // The order matters: the store is set before the scene loads, so that everything the scene
  // creates works on this test's own data.
  EnemySceneTest() {
    Enemy::EnemyBehaviour::AliveEnemyCount = 0;
    EnemyGroupers::EnemyGroupBehaviour::groupIndexCounter = 0;
    SaveLoadManager::UseStore(store.get());
    engine.scenes().Register(1, "stage", [] { BuildScene(); });
    engine.scenes().LoadNow(1);
    // Covers 80 by 80 units around the origin, so positions used in tests have to stay within 40
    // of it on x and z.
    engine::NavMeshSettings flat;
    flat.min = {-40.0f, -40.0f};
    flat.max = {40.0f, 40.0f};
    EXPECT_TRUE(engine::Navigation().BuildNavMesh(flat));
    engine.RunFrame(kFrame);
  }
  // Runs before the members are destroyed, so SaveLoadManager lets go of the store while it still
  // exists.
  ~EnemySceneTest() override { SaveLoadManager::UseStore(nullptr); }

  static void BuildScene() {
    engine::SceneObject& canvas = engine::CreateUiElement("canvas").sceneObject();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<InGameUI>().levelCountOfGame = 10;
    engine::SceneObject& managers = engine::CreateObject("managers");
    // A single multiplier of 1, so health values given in tests are not scaled.
    managers.AddComponent<GameManager>().enemyHPMultiplierByLevel = {1.0f};
    auto& xp = managers.AddComponent<XPHandler>();
    xp.xpUnits.push_back(XPHandler::XPUnit{100.0f, GemTemplate(), {}});
    // The player's body and its movement handler are separate objects; player() returns the body,
    // which is what tests move around.
    engine::SceneObject& body = engine::CreateObject("player");
    body.SetLayer(GameLayers::kPlayer);
    engine::CreateObject("movement").AddComponent<MovementHandler>().player = &body;
  }

  static InGameUI& ui() { return *InGameUI::instance; }
  static engine::SceneObject& player() { return *MovementHandler::instance->player; }

  // Rounds to whole frames: 0.02 s is 1.2 frames and runs one, 0.1 s runs six. Waits close to a
  // release time should leave a frame or two to spare.
  void RunSeconds(double seconds) {
    const long long frames = std::llround(seconds / kFrame);
    for (long long i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  static double Now() { return engine::Time().time(); }

  // A unit made from the template, armed at pos.
  Enemy::EnemyBehaviour& ArmedUnit(glm::vec3 pos = {5, 0, 5}, float hp = 10, float reward = 0) {
    Enemy::EnemyBehaviour* unit = UnitTemplate().Instantiate();
    unit->transform().SetPosition(pos);
    unit->SetEnemy(hp, reward, 1, 4);
    return *unit;
  }

  // Looks at active objects only, so a gem that has been switched off is not counted.
  static int GemCount() {
    int count = 0;
    for (engine::SceneObject* object : engine::CurrentWorld().Objects()) {
      if (object->activeInHierarchy() && object->GetComponent<Currency3D>()) ++count;
    }
    return count;
  }

  // Declared before the store, so the store is destroyed first and the engine after it.
  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

}  // namespace EnemyTest
