/*
 * Builds a player by hand, runs it in frames of fixed length and offers shortcuts for starting the
 * stage, passing time and placing targets or enemies. The fixture registers the builder as scene
 * 1, loads it and runs one frame before the test body begins. Loading scene 1 again runs the
 * builder once more and refills the parts, and the accessors look up the current instances on each
 * call. References a test took before such a reload belong to the earlier scene and must be
 * fetched again.
 */
#pragma once
// A stage scene holding just a stage controller and the player (body, movement, the two arms
// with their bones and segments), over an in-memory save store; plus simple damageable targets
// and contact enemies placed by the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/IEnemy.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "foundations/Helpers/GameLayers.h"
#include "persistence/SaveLoadManager.h"
#include "player/IDamageable.h"
#include "player/MovementHandler.h"
#include "player/PlayerArm.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "stage/InGameUI.h"

namespace PlayerTest {

// Time advances by this step in each frame run by the fixture, so durations in the tests are
// really counts of frames.
constexpr double kFrame = 1.0 / 60.0;

// Something to punch: remembers every hit and side effect.
class TestTarget : public engine::Component, public IDamageable {
 public:
  int id = 1;
  // Set by the tests alone: damage is recorded but never kills, so a target can take any number of
  // hits.
  bool dead = false;
  std::vector<float> damages;
  std::vector<float> stuns;
  std::vector<float> freezes;
  std::vector<glm::vec3> knockbacks;

  float TotalDamage() const {
    float total = 0;
    for (float damage : damages) total += damage;
    return total;
  }

  bool IsDead() const override { return dead; }
  // The second argument is dropped, so tests can compare damage amounts but not that vector.
  void TakeDamage(float damage, glm::vec3) override { damages.push_back(damage); }
  void Freeze(float duration, float, float) override { freezes.push_back(duration); }
  void Burn(float, float) override {}
  void GetKnockback(glm::vec3 direction, float force) override {
    // Direction and force are stored as one product, so a knockback can be checked with a single
    // vector.
    knockbacks.push_back(direction * force);
  }
  void GetStunned(float duration) override { stuns.push_back(duration); }
  // Both base classes offer a transform, so this says explicitly that the component's own is
  // meant.
  engine::Transform& transform() const override { return Component::transform(); }
  engine::Transform& HitPos() override { return Component::transform(); }
  int ID() const override { return id; }
};

// Something that hurts on contact.
class TestEnemy : public engine::Component, public IEnemy {
 public:
  float damage = 10;
  float Damage() const override { return damage; }
  engine::Transform& transform() const override { return Component::transform(); }
};

// Plain pointers into the loaded scene. They own nothing and are replaced when the scene is built
// again.
struct PlayerParts {
  engine::SceneObject* body = nullptr;
  engine::SceneObject* model = nullptr;
  engine::SceneObject* follower = nullptr;
  engine::SceneObject* flash = nullptr;
};

// Builds the chain shoulder, arm, forearm and hand, each a child of the one before, with x
// mirrored for the left side. Measured from the model, the right hand ends up at x = 0.45 + 0.1 =
// 0.55, y = 1.2 - 0.35 - 0.35 = 0.5 and z = 0.1.
inline PlayerArm& BuildArm(engine::SceneObject& model, bool isRight) {
  const float side = isRight ? 1.0f : -1.0f;
  engine::SceneObject& shoulder = engine::CreateObject("shoulder", &model.transform());
  shoulder.transform().SetLocalPosition({0.45f * side, 1.2f, 0.0f});
  engine::SceneObject& arm = engine::CreateObject("arm", &shoulder.transform());
  arm.transform().SetLocalPosition({0.1f * side, 0.0f, 0.0f});
  engine::SceneObject& forearm = engine::CreateObject("forearm", &arm.transform());
  forearm.transform().SetLocalPosition({0.0f, -0.35f, 0.0f});
  engine::SceneObject& hand = engine::CreateObject("hand", &forearm.transform());
  hand.transform().SetLocalPosition({0.0f, -0.35f, 0.1f});
  auto& component = shoulder.AddComponent<PlayerArm>();
  component.isRight = isRight;
  component.sholderBone = &shoulder;
  component.armBone = &arm;
  component.forearmBone = &forearm;
  component.handBone = &hand;
  // The six visible segments hang from the model and not from the bones, so their places do not
  // follow the bone chain by parenting. Tests treat the last one as the fist.
  for (int i = 0; i < 6; ++i) {
    component.armBones.push_back(&engine::CreateObject("segment", &model.transform()));
  }
  component.moveCurve = engine::Curve::Linear(0, 0, 1, 1);
  return component;
}

// Creates the objects first and then fills in the components' references by hand. It runs inside
// the scene load, so no test frame has passed when the values are set.
inline PlayerParts BuildPlayerScene() {
  engine::SceneObject& stage = engine::CreateObject("stage");
  stage.AddComponent<InGameUI>();

  PlayerParts parts;
  engine::SceneObject& body = engine::CreateObject("player");
  body.SetLayer(GameLayers::kPlayer);
  parts.body = &body;
  parts.model = &engine::CreateObject("model", &body.transform());
  parts.follower = &engine::CreateObject("follower");
  parts.flash = &engine::CreateObject("flash", &body.transform());
  parts.flash->SetActive(false);
  engine::SceneObject& heal = engine::CreateObject("heal", &body.transform());
  auto& healFX = heal.AddComponent<engine::ParticleEffect>();
  // Keeps the effect silent until a heal plays it, so a test can take isPlaying as proof of the
  // heal.
  healFX.playOnAwake = false;
  healFX.looping = false;
  engine::SceneObject& arrow = engine::CreateObject("arrow", &body.transform());
  // Created outside the player's hierarchy, so it does not move along as a child of the body.
  engine::SceneObject& dummy = engine::CreateObject("dummy target");

  auto& behaviour = body.AddComponent<PlayerBehaviour>();
  behaviour.anim = &parts.model->AddComponent<engine::Animator>();
  behaviour.damageMesh = parts.flash;
  behaviour.healFX = &healFX;
  behaviour.takeDamageDistance = 1.0f;
  // The contact tests choose their waits of 0.3 and 0.6 s around this delay.
  behaviour.takeDamageDelay = 0.5f;
  behaviour.maxHP.Value = 100.0f;
  // Regeneration is off by default, so health changes only where a test causes it.
  behaviour.hpRegen.Value = 0.0f;

  auto& movement = body.AddComponent<MovementHandler>();
  movement.player = &body;
  movement.positionFollower = parts.follower;
  movement.dirArrow = &arrow;
  movement.speed.Value = 5.0f;
  movement.obstacleSense = 0.5f;
  movement.playArea = 50.0f;

  auto& attack = body.AddComponent<PlayerAttackHandler>();
  attack.player = &body;
  attack.dummyTarget = &dummy;
  attack.rightArm = &BuildArm(*parts.model, true);
  attack.leftArm = &BuildArm(*parts.model, false);
  // Expected values in the attack tests come from these numbers: speed 2 means a punch every 0.5
  // s, and the wind-up delay of 0.1 is divided by the speed, giving 0.05 s.
  attack.attackRange.Value = 3.0f;
  attack.attackDamage.Value = 2.0f;
  attack.attackSpeed.Value = 2.0f;
  attack.punchAnimDelay = 0.1f;
  attack.punchVolume = 0.5f;
  attack.targetMoveCurve = engine::Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  return parts;
}

class PlayerSceneTest : public ::testing::Test {
 protected:
  PlayerSceneTest() {
    // The save store is in place before the scene is loaded, so components that ask for saved data
    // while being built meet the in-memory one.
    SaveLoadManager::UseStore(store.get());
    // The builder writes to the fixture's parts on each load, which keeps them valid after a test
    // loads scene 1 again.
    engine.scenes().Register(1, "player test", [this] { parts = BuildPlayerScene(); });
    engine.scenes().LoadNow(1);
    engine.RunFrame(kFrame);
  }
  // Detaches the store while it still exists. Members are destroyed after this body, in reverse
  // order, so the store goes before the engine and its scene.
  ~PlayerSceneTest() override { SaveLoadManager::UseStore(nullptr); }

  // Sets the flag on the current scene's controller, so it has to be called again after a reload.
  void StartStage() { InGameUI::instance->levelStarted = true; }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  // Rounds to whole frames: 0.07 s is 4.2 frames, so 4 are run, or about 0.067 s.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Runs frames until `done` holds, for at most `seconds`; answers whether it came to hold.
  template <class Condition>
  bool RunUntil(Condition done, double seconds = 3.0) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      // Tested before each frame, so a condition that already holds runs none. The check after the
      // loop covers the last frame.
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }

  static PlayerBehaviour& body() { return *PlayerBehaviour::instance; }
  static MovementHandler& movement() { return *MovementHandler::instance; }
  static PlayerAttackHandler& attack() { return *PlayerAttackHandler::instance; }
  static double now() { return engine::Time().time(); }

  // The collider sits on the object itself, so the radius is measured from the given position.
  static engine::SceneObject& Place(const std::string& name, glm::vec3 position, int layer,
                                    float radius) {
    engine::SceneObject& object = engine::CreateObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return object;
  }
  // Targets with the default id of 1 cannot be told apart by id, so tests with several of them
  // pass their own.
  static TestTarget& AddTarget(glm::vec3 position, int id = 1, float radius = 0.5f) {
    auto& target = Place("target", position, GameLayers::kEnemy, radius).AddComponent<TestTarget>();
    target.id = id;
    return target;
  }
  static TestEnemy& AddEnemy(glm::vec3 position, float damage) {
    auto& enemy = Place("enemy", position, GameLayers::kEnemy, 0.5f).AddComponent<TestEnemy>();
    enemy.damage = damage;
    return enemy;
  }

  // Declared first, so the engine is ready before the store and parts are made and is destroyed
  // after them.
  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  PlayerParts parts;
};

}  // namespace PlayerTest
