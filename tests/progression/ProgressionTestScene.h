/*
 * Builds the scene in code and steps it by hand, so game time moves only when a test runs frames.
 * A test fills a SceneSetup and passes it to Open, which loads the scene and runs one frame; from
 * then on it acts through the static accessors and the run helpers. Those accessors dereference
 * the scene's singletons, so they must not be used before Open. Saved data goes to a store owned
 * by the fixture, so each test starts with an empty one.
 */
#pragma once
// A stage scene with what run progression touches: the stage controller, a player (body,
// movement, punch), the experience counter with three gem sizes, and the skill manager with an
// offer panel and card templates, over an in-memory save store. The skill table is made by the
// test from the real stat skill classes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputService.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "foundations/Helpers/GameLayers.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/Currency3D.h"
#include "progression/SkillsDB.h"
#include "progression/SkillsHandler.h"
#include "progression/Stats/StatSkills.h"
#include "progression/XPHandler.h"
#include "stage/InGameUI.h"

namespace ProgressionTest {

// One fixed step for every frame makes times convert to whole frames: 0.9 s is 54 of them.
constexpr double kFrame = 1.0 / 60.0;

// A stat skill with `rows` level rows whose descriptions name the row ("row 0", ...).
template <class T>
std::shared_ptr<T> SkillWithRows(int rows, bool isActive = false) {
  auto skill = std::make_shared<T>();
  // The rows are default-made and only get a description, so a test that depends on a row's values
  // has to set them itself.
  skill->levels.resize(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    skill->levels[static_cast<std::size_t>(i)].description = "row " + std::to_string(i);
  }
  skill->isActiveSkill = isActive;
  skill->uiName = std::string(Skills::ToString(skill->Name()));
  return skill;
}

inline std::shared_ptr<Skills::SkillsDB> MakeDB(
    std::vector<std::shared_ptr<Skills::Skill>> skills) {
  auto db = std::make_shared<Skills::SkillsDB>();
  // The pointers are moved into the table in the order given. A test that wants to reach a skill
  // later should keep its own shared_ptr.
  for (auto& skill : skills) db->skills.emplace_back(std::move(skill));
  return db;
}

// Three passive and three "active" skills of two rows each (the kind is only the flag).
inline std::shared_ptr<Skills::SkillsDB> MixedDB() {
  using namespace Skills::Stats;
  return MakeDB({SkillWithRows<AttackRange>(2, true), SkillWithRows<AttackSpeed>(2, true),
                 SkillWithRows<Damage>(2, true), SkillWithRows<TotalHP>(2),
                 SkillWithRows<HPRegen>(2), SkillWithRows<SpeedBoost>(2)});
}

inline engine::TemplateOf<Currency3D> PickupTemplate(const std::string& name, Currency3D::Type type,
                                                     float startDelay = 0, bool colliderOn = true) {
  // The builder captures its settings by value because it runs at each Instantiate, long after
  // this function's arguments are gone.
  return engine::TemplateOf<Currency3D>(
      engine::Template(name, [type, startDelay, colliderOn](engine::SceneObject& root) {
        root.SetLayer(GameLayers::kPickup);
        auto& collider = root.AddComponent<engine::SphereCollider>();
        collider.SetTrigger(true);
        collider.SetRadius(0.3f);
        collider.SetEnabled(colliderOn);
        auto& pickup = root.AddComponent<Currency3D>();
        pickup.type = type;
        pickup.startDelay = startDelay;
        pickup._collider = &collider;
      }));
}

inline engine::TemplateOf<Skills::SkillUIBehaviour> CardTemplate(const std::string& name) {
  return engine::TemplateOf<Skills::SkillUIBehaviour>(
      engine::Template(name, [](engine::SceneObject& root) {
        engine::RectOf(root);
        root.AddComponent<Skills::SkillUIBehaviour>();
      }));
}

// The settings a test may vary before calling Open. The defaults already make a playable scene, so
// a test names only the fields it cares about.
struct SceneSetup {
  std::shared_ptr<Skills::SkillsDB> db = MixedDB();
  std::vector<float> neededXPs{5.0f, 10.0f};
  int spawnCount = 0;
  float spawnRange = 5.0f;
  float spawnRandomRange = 1.0f;
  // Gem sizes: small up to 1, medium up to 5, large up to 50.
  std::vector<float> gemMaxXPs{1.0f, 5.0f, 50.0f};
  int selectableSkillCount = 3;
  // Three of each kind is just what MixedDB holds, so with the default table a player can own
  // every skill. A lower limit is needed to see a kind fill up.
  int maxActiveSkillCount = 3;
  int maxPassiveSkillCount = 3;
};

// Runs while the scene loads. Each component gets its fields right after it is added, before the
// first frame that Open runs.
inline void BuildScene(const SceneSetup& setup) {
  engine::CreateObject("stage").AddComponent<InGameUI>();

  engine::SceneObject& body = engine::CreateObject("player");
  body.SetLayer(GameLayers::kPlayer);
  auto& behaviour = body.AddComponent<PlayerBehaviour>();
  behaviour.maxHP.Value = 100.0f;
  behaviour.collectableSense.Value = 0.0f;  // tests fly pickups in themselves
  auto& movement = body.AddComponent<MovementHandler>();
  movement.player = &body;
  movement.playArea = 200.0f;
  // Movement and attack both point at the same body object that carries PlayerBehaviour.
  body.AddComponent<PlayerAttackHandler>().player = &body;

  auto& xp = engine::CreateObject("xp").AddComponent<XPHandler>();
  // Units are added in the order of gemMaxXPs, so the setup should list the sizes from small to
  // large.
  for (std::size_t i = 0; i < setup.gemMaxXPs.size(); ++i) {
    XPHandler::XPUnit unit;
    unit.maxXP = setup.gemMaxXPs[i];
    unit.xpHolder = PickupTemplate("gem " + std::to_string(i), Currency3D::Type::xp);
    xp.xpUnits.push_back(std::move(unit));
  }
  xp.neededXPs = setup.neededXPs;
  xp.spawnCount = setup.spawnCount;
  xp.spawnRange = setup.spawnRange;
  xp.spawnRandomRange = setup.spawnRandomRange;

  engine::SceneObject& panel = engine::CreateUiElement("panel").sceneObject();
  engine::SceneObject& cards = engine::CreateUiElement("cards", &panel.transform()).sceneObject();
  // Starts closed, so PanelOpen answers false until something opens the panel.
  panel.SetActive(false);
  auto& skills = engine::CreateObject("skills").AddComponent<Skills::SkillsHandler>();
  skills.skillsDB = setup.db;
  skills.selectSkillPanel = &panel;
  skills.skillsParent = &cards;
  skills.selectSkillPanelAnim = &panel.AddComponent<engine::Animator>();
  skills.uiBehaviourSkillTemplate = CardTemplate("offer card");
  skills.uiSkillTemplate = CardTemplate("owned card");
  skills.activeSkillHolder = &engine::CreateUiElement("active").sceneObject();
  skills.passiveSkillHolder = &engine::CreateUiElement("passive").sceneObject();
  skills.selectableSkillCount = setup.selectableSkillCount;
  skills.maxActiveSkillCount = setup.maxActiveSkillCount;
  skills.maxPassiveSkillCount = setup.maxPassiveSkillCount;
}

class ProgressionSceneTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the store already exists. It must be in place
  // before Open loads anything that reads a save.
  ProgressionSceneTest() { SaveLoadManager::UseStore(store.get()); }
  // This body runs before the members are destroyed, so SaveLoadManager lets go of the store while
  // it is still alive.
  ~ProgressionSceneTest() override { SaveLoadManager::UseStore(nullptr); }

  // May be called again within a test: the scene is registered under the same id and loaded anew.
  // The setup is copied into the builder, so the caller's object need not outlive the call.
  void Open(SceneSetup setup = {}) {
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::InitState(7);
    engine.scenes().Register(1, "progression test", [setup] { BuildScene(setup); });
    engine.scenes().LoadNow(1);
    // Gives the new components their first frame, so a test begins with the scene started and one
    // frame already on the clock.
    engine.RunFrame(kFrame);
    InGameUI::instance->levelStarted = true;
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  // Rounds to the nearest frame, since the division can land just under a whole number and cutting
  // it off would lose a frame.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Runs frames until `done` holds, for at most `seconds` of real time; answers whether it did.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
    // The condition is tested before each frame, so one that already holds costs no time. The test
    // after the loop covers the last frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }
  // A press of the primary pointer somewhere on the screen, held for one frame.
  void Tap(glm::vec2 where = {10.0f, 10.0f}) {
    // Press and release each get a frame of their own, so a tap moves the game on by two frames.
    engine::Input().InjectPointerDown(where);
    engine.RunFrame(kFrame);
    engine::Input().InjectPointerUp(where);
    engine.RunFrame(kFrame);
  }

  static XPHandler& xp() { return *XPHandler::instance; }
  static Skills::SkillsHandler& skills() { return *Skills::SkillsHandler::instance; }
  static InGameUI& stage() { return *InGameUI::instance; }
  static bool PanelOpen() {
    return skills().selectSkillPanel && skills().selectSkillPanel->activeSelf();
  }
  // Skills come back in the order of the cards on offer, and the list is empty when there are
  // none.
  static std::vector<Skills::Skill*> OfferedSkills() {
    std::vector<Skills::Skill*> offered;
    for (auto* card : skills().OfferCards()) offered.push_back(card->skill);
    return offered;
  }
  static double now() { return engine::Time().time(); }
  static float timeScale() { return engine::Time().timeScale(); }

  // Declared before the engine and so destroyed after it.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  engine::Engine engine;
};

}  // namespace ProgressionTest
