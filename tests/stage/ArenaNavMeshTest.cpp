/*
 * Runs the arena's navigation mesh component inside a live engine and checks when it rebuilds and
 * which ground ends up walkable. The fixture creates a player, an empty parent for props and the
 * component; a test then moves the player or changes the props, runs frames and queries the shared
 * navigation. A build asked for in one frame shows up only some frames later, so each expectation
 * about a new mesh has to come after the swap frames.
 */
#include "stage/ArenaNavMesh.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "foundations/Helpers/GameLayers.h"
#include "player/MovementHandler.h"
#include "tests/support/TestFrame.h"

namespace {

// Frames enough for a background build to be swapped in and noticed: the navigation's swap
// steps and one more fixed step of 0.02 s.
constexpr int kSwapFrames =
    static_cast<int>((engine::NavigationSystem::kSwapSteps + 1) * 0.02 / kFrame) + 1;

class ArenaNavMeshTest : public ::testing::Test {
 protected:
  ArenaNavMeshTest() {
    engine::SceneObject& body = engine::CreateObject("player");
    movement = &body.AddComponent<MovementHandler>();
    movement->player = &body;
    movement->playArea = 10000.0f;
    movement->ResetCorners();
    props = &engine::CreateObject("props");
    engine::SceneObject& object = engine::CreateObject("arena");
    nav = &object.AddComponent<ArenaNavMesh>();
    nav->halfSize = 30.0f;
    nav->recentreDistance = 10.0f;
    nav->obstacleRefreshSeconds = 2.0f;
    nav->obstaclesParent = props;
  }

  // Stands a capsule on the given point: its centre is raised by 1.5, half the height of 3. The
  // prop hangs under the parent that the component was given, and the layer decides whether it
  // counts as an obstacle.
  engine::SceneObject& Prop(glm::vec3 at, int layer = GameLayers::kObstacle) {
    engine::SceneObject& prop = engine::CreateObject("prop", &props->transform());
    prop.SetLayer(layer);
    prop.transform().SetPosition(at);
    auto& block = prop.AddComponent<engine::CapsuleCollider>();
    block.SetRadius(1.0f);
    block.SetHeight(3.0f);
    block.SetCenter({0.0f, 1.5f, 0.0f});
    return prop;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  // The first frame asks for the first mesh; these see it swapped in.
  void Started() { Frames(kSwapFrames); }
  static bool Walkable(glm::vec3 at) { return engine::Navigation().IsOnNavMesh(at); }

  // Declared first, so the engine exists before the constructor body creates objects and is
  // destroyed after the other members. The pointers below do not own what they point to.
  engine::Engine engine;
  MovementHandler* movement = nullptr;
  engine::SceneObject* props = nullptr;
  ArenaNavMesh* nav = nullptr;
};

TEST_F(ArenaNavMeshTest, TheMeshStartsUnderThePlayerWithTheBlockingPropsCutOut) {
  // Set before any frame runs, because the first frame already asks for a mesh around the player.
  movement->player->transform().SetPosition({200.0f, 0.0f, -50.0f});
  Prop({205.0f, 0.0f, -50.0f});
  Prop({195.0f, 0.0f, -50.0f}, GameLayers::kDefault);  // decoration that blocks nothing
  Prop({300.0f, 0.0f, -50.0f});                        // outside the walkable square
  Frames(1);
  EXPECT_EQ(nav->buildCount(), 0) << "asked for in the background, not built in the frame";
  Started();
  EXPECT_EQ(nav->buildCount(), 1);
  EXPECT_EQ(nav->centre(), glm::vec2(200.0f, -50.0f));
  // Of the three props one counts: the second is on the default layer, and the third lies 100 m
  // from the centre while the square reaches 30 m.
  EXPECT_EQ(engine::Navigation().settings().obstacles.size(), 1u);
  EXPECT_TRUE(Walkable({200.0f, 0.0f, -50.0f}));
  EXPECT_TRUE(Walkable({220.0f, 0.0f, -40.0f}));
  EXPECT_FALSE(Walkable({205.0f, 0.0f, -50.0f}));
  EXPECT_TRUE(Walkable({195.0f, 0.0f, -50.0f}));
  // 40 m from the centre, so past the 30 m half size.
  EXPECT_FALSE(Walkable({240.0f, 0.0f, -50.0f}));
}

TEST_F(ArenaNavMeshTest, ItRecentresOnlyOnceThePlayerHasMovedFarEnough) {
  Started();
  const int builds = nav->buildCount();
  for (float x = 0.5f; x <= 9.5f; x += 0.5f) {
    movement->MovePlayer({x, 0.0f, 0.0f}, true);
    Frames(1);
  }
  EXPECT_EQ(nav->buildCount(), builds) << "no rebuild within the recentre distance";
  movement->MovePlayer({10.5f, 0.0f, 0.0f}, true);
  Frames(1);
  EXPECT_EQ(nav->buildCount(), builds) << "built in the background, not in the frame";
  // The old square ends at x = 30 and the new one at 10.5 + 30 = 40.5, so x = 38 tells the two
  // meshes apart.
  EXPECT_FALSE(Walkable({38.0f, 0.0f, 0.0f})) << "the old mesh until the swap";
  Frames(kSwapFrames);
  EXPECT_EQ(nav->buildCount(), builds + 1);
  EXPECT_EQ(nav->centre(), glm::vec2(10.5f, 0.0f));
  EXPECT_TRUE(Walkable({38.0f, 0.0f, 0.0f}));
}

TEST_F(ArenaNavMeshTest, NewPropsJoinTheMeshAfterTheRefreshTimeAtTheLatest) {
  Started();
  const int builds = nav->buildCount();
  Prop({6.0f, 0.0f, 6.0f});
  // The player stands still in this test, so only this mark can cause a rebuild.
  nav->MarkObstaclesChanged();
  Frames(30);  // the refresh is due two seconds after the first request
  EXPECT_EQ(nav->buildCount(), builds);
  EXPECT_TRUE(Walkable({6.0f, 0.0f, 6.0f}));
  Frames(40 + kSwapFrames);
  EXPECT_EQ(nav->buildCount(), builds + 1);
  EXPECT_FALSE(Walkable({6.0f, 0.0f, 6.0f}));
  Frames(120);
  EXPECT_EQ(nav->buildCount(), builds + 1) << "nothing changed since";
}

TEST_F(ArenaNavMeshTest, ARefusedBuildIsRetriedAfterTheRefreshTimeNotEveryStep) {
  engine::SceneObject& boulder = Prop({0.0f, 0.0f, 0.0f});
  // The farthest corner of the 30 m square is about 42 m from its centre, well within this radius.
  boulder.GetComponent<engine::CapsuleCollider>()->SetRadius(200.0f);  // nothing left to walk on
  engine::ScopedLogCapture log;
  Started();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // The move is past the recentre distance, yet it must not cut the wait short. The new square's
  // farthest corner is about 76 m from the boulder, so the next try is refused too.
  movement->MovePlayer({40.0f, 0.0f, 0.0f}, true);
  Frames(30);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  Frames(40 + kSwapFrames);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  // The ground clears: the next try succeeds around the player.
  engine::DestroyImmediate(boulder);
  Frames(70 + kSwapFrames);
  EXPECT_EQ(nav->centre(), glm::vec2(40.0f, 0.0f));
  EXPECT_TRUE(Walkable({40.0f, 0.0f, 0.0f}));
}

}  // namespace
