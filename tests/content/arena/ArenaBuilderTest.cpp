// The arena built into the real stage scenes (with the real player).
#include "content/arena/ArenaBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "content/arena/ArenaData.h"
#include "content/player/PlayerBuilder.h"
#include "content/stage/StageData.h"
#include "content/stage/StageScene.h"
#include "enemies/ChestBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/store/KeyValueStore.h"
#include "foundations/Helpers/VectorExtensions.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "stage/ArenaNavMesh.h"
#include "stage/FOVAreaChecker.h"
#include "stage/GroundHandler.h"
#include "tests/support/TestFrame.h"

namespace {

namespace vec = Tarn::Helpers::VectorExtensions;

class ArenaBuilderTest : public ::testing::Test {
 protected:
  ArenaBuilderTest() { SaveLoadManager::UseStore(store.get()); }
  ~ArenaBuilderTest() override { SaveLoadManager::UseStore(nullptr); }

  // Stage `number` as the stage builder makes it, with the arena and the player in it.
  void Open(int number) {
    SaveLoadManager::SetLastPlayedLevel(number);
    engine.scenes().Register(number, "stage", [number] { content::BuildStageScene(number); });
    engine.scenes().LoadNow(number);
    engine.RunFrame(kFrame);
  }
  static GroundHandler& Ground() { return *engine::CurrentWorld().FindComponent<GroundHandler>(); }
  static std::vector<engine::SceneObject*> Props() {
    std::vector<engine::SceneObject*> props;
    for (engine::Transform* child : Ground().propsParent->transform().children()) {
      props.push_back(&child->sceneObject());
    }
    return props;
  }

  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  engine::Engine engine;
};

TEST_F(ArenaBuilderTest, EveryStageStartsFurnishedWithItsThemesPropsAroundThePlayer) {
  const content::ArenaTuning& tuning = content::LoadArenaTuning();
  const auto& sets = content::LoadPropSets();
  for (int number = 1; number <= content::StageSceneCount(); ++number) {
    SCOPED_TRACE(number);
    Open(number);
    ASSERT_NE(FOVAreaChecker::instance, nullptr);
    ASSERT_TRUE(FOVAreaChecker::instance->camToCheck);
    ASSERT_NE(MovementHandler::instance, nullptr);
    const glm::vec3 player = MovementHandler::instance->PlayerPosition();

    const auto props = Props();
    EXPECT_GE(props.size(), static_cast<size_t>(tuning.propCount) / 2);
    const int setIndex = content::LoadStages().Stage(number).theme.propSet;
    const auto& set = sets[std::min(static_cast<size_t>(setIndex), sets.size() - 1)];
    std::set<std::string> kinds;
    for (const auto& entry : set.props) kinds.insert(entry.kind);
    for (engine::SceneObject* prop : props) {
      EXPECT_TRUE(kinds.count(prop->name())) << prop->name();
      EXPECT_GE(vec::Distance2D(prop->transform().position(), player), tuning.startClearance);
      EXPECT_FALSE(prop->GetComponentsInChildren<engine::MeshRenderer>().empty());
    }
    // The ground is textured and lies under the player; the starting props stand in the mesh.
    const auto* plane = Ground().planeRenderer.get();
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->sharedMaterial()->mainTexture);
    EXPECT_EQ(vec::Distance2D(Ground().plane->transform().position(), player), 0.0f);
    EXPECT_FALSE(engine::Navigation().settings().obstacles.empty());
    EXPECT_TRUE(engine::Navigation().IsOnNavMesh(player));
  }
}

TEST_F(ArenaBuilderTest, TravellingThroughAStagePlacesPropsOutOfSightAndKeepsTheMeshUnderfoot) {
  Open(1);
  MovementHandler& movement = *MovementHandler::instance;
  // Walking through the starting gems would level up and stop the game for a skill offer.
  PlayerBehaviour::instance->collectableSense.Set(0.0f);
  ArenaNavMesh& nav = *engine::CurrentWorld().FindComponent<ArenaNavMesh>();
  int placed = 0, seen = 0;
  Ground().onPropSpawned.AddListener([&](engine::SceneObject& prop) {
    ++placed;
    seen += FOVAreaChecker::instance->IsInFov(prop.transform().position());
  });
  // A long walk to the north-east, a few centimetres per move, drawn frame by frame so the
  // camera rig follows as it does in play.
  glm::vec3 at = movement.PlayerPosition();
  const glm::vec3 stride(0.06f, 0.0f, 0.1f);
  for (int frame = 0; frame < 900; ++frame) {
    at += stride;
    movement.MovePlayer(at, true);
    engine.RunFrame(kFrame);
  }
  EXPECT_GT(placed, 10);
  EXPECT_EQ(seen, 0);
  // A hundred metres of travel: the stage's own chest has been placed along the way.
  int chests = 0;
  for (engine::SceneObject* prop : Props())
    chests += prop->GetComponent<Enemy::ChestBehaviour>() != nullptr;
  EXPECT_GE(chests, 1);
  // A re-centre is swapped in a while after it was asked for, so the player may have walked
  // on that far beyond the re-centre distance.
  const float walkedDuringASwap =
      glm::length(stride) *
      static_cast<float>((engine::NavigationSystem::kSwapSteps + 1) * 0.02 / kFrame);
  EXPECT_LE(glm::distance(nav.centre(), vec::Vector2XZ(at)),
            nav.recentreDistance + walkedDuringASwap);
  EXPECT_TRUE(engine::Navigation().IsOnNavMesh(at));
  EXPECT_EQ(vec::Distance2D(Ground().plane->transform().position(), at), 0.0f);
}

}  // namespace
