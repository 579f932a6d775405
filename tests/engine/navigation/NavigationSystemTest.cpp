// The navigation service's walkable area and queries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

using engine::NavMeshSettings;
using engine::NavObstacle;

// Built anew on each call, so tests can shift or extend their copy and still compare the service's
// settings with an unchanged one. The wall at the origin has half extents of 0.5 and 10, and the
// box at x = -20 is turned by 45 degrees.
NavMeshSettings ArenaWithObstacles() {
  NavMeshSettings arena;
  arena.min = {-40, -30};
  arena.max = {40, 30};
  arena.obstacles = {NavObstacle::Cylinder({20, 20}, 2.0f),
                     NavObstacle::Box({-20, 0}, {1.0f, 5.0f}, 45.0f),
                     NavObstacle::Box({0, 0}, {0.5f, 10.0f})};
  return arena;
}

struct NavigationSystemTest : ::testing::Test {
  engine::Engine engine;
};

// Nothing is built explicitly; the queries alone have to bring up the default area. The probes at
// 95 and 105 lie on either side of its edge at 100.
TEST_F(NavigationSystemTest, BeforeAnyBuildTheWalkableAreaIsTheDefaultRectangle) {
  const NavMeshSettings& settings = engine::Navigation().settings();
  EXPECT_EQ(settings.min, glm::vec2(-100, -100));
  EXPECT_EQ(settings.max, glm::vec2(100, 100));
  EXPECT_TRUE(engine::Navigation().IsOnNavMesh({95, 0, -95}));
  EXPECT_FALSE(engine::Navigation().IsOnNavMesh({105, 0, 0}));
}

TEST_F(NavigationSystemTest, PointsAreOnTheMeshOnlyOverWalkableGround) {
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(ArenaWithObstacles()));
  // The edge at 40 shrinks by the agent radius to 39.5, so 39.2 is on the mesh and 39.8 is not.
  // The two points at the turned box tell whether the turn is applied: (-17.5, 2.5) lies 3.5 m
  // along its long axis but outside the unturned outline, and (-20.8, 4.6) is the reverse.
  const struct {
    const char* where;
    glm::vec3 point;
    bool onMesh;
  } cases[] = {
      {"the middle of a free area", {10, 0, -10}, true},
      {"just inside the shrunk edge", {39.2f, 0, 0}, true},
      {"between the edge and the agent radius", {39.8f, 0, 0}, false},
      {"outside the rectangle", {60, 0, 0}, false},
      {"high above the ground", {10, 3, -10}, false},
      {"just below the ground", {10, -0.2f, -10}, true},
      {"inside a cylinder", {20, 0, 20}, false},
      {"inside a box", {0, 0, 5}, false},
      {"inside a turned box, off its unturned outline", {-17.5f, 0, 2.5f}, false},
      {"beside a turned box, inside its unturned outline", {-20.8f, 0, 4.6f}, true},
      {"beside a box, clear of the agent radius", {1.5f, 0, 5}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Navigation().IsOnNavMesh(c.point), c.onMesh) << c.where;
  }
}

TEST_F(NavigationSystemTest, APathGoesAroundAWallAndKeepsClearOfIt) {
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(ArenaWithObstacles()));
  std::vector<glm::vec3> corners;
  ASSERT_TRUE(engine::Navigation().CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
  // Start, at least one turning point and the end.
  ASSERT_GE(corners.size(), 3u);
  float length = 0.0f;
  // Adds up the segments. The straight line would be 10 m, while the way around the end, about
  // 10.5 m off, comes to some 23 m.
  for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
  EXPECT_GT(length, 20.0f) << "it has to round the wall's end, 10 m away";
  for (const glm::vec3& corner : corners) {
    // The wall's half extents plus the agent radius make 1.0 by 10.5; the limits are 0.1 m smaller
    // to leave room for rounding in the mesh.
    EXPECT_FALSE(std::abs(corner.x) < 0.9f && std::abs(corner.z) < 10.4f)
        << "corner (" << corner.x << ", " << corner.z << ") is within the wall's margin";
  }
  EXPECT_FALSE(engine::Navigation().CalculatePath({-5, 0, 0}, {200, 0, 0}, corners))
      << "no path to a point off the mesh";
}

// A refusal must have no effect beyond one logged error: the old settings are still reported and
// the old mesh still answers queries. In the second case 0.8 m less a radius of 0.5 on both sides
// leaves nothing to walk on; in the last the box covers -1 to 11 and thus the whole area.
TEST_F(NavigationSystemTest, SettingsThatCannotBeBuiltAreRefusedAndTheMeshStays) {
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(ArenaWithObstacles()));
  const struct {
    const char* why;
    NavMeshSettings settings;
  } cases[] = {
      {"corners swapped", {{10, 10}, {-10, -10}, {}, 0.5f}},
      {"narrower than an agent", {{0, 0}, {0.8f, 10}, {}, 0.5f}},
      {"not finite", {{NAN, 0}, {10, 10}, {}, 0.5f}},
      {"negative radius", {{0, 0}, {10, 10}, {}, -1.0f}},
      {"everything blocked", {{0, 0}, {10, 10}, {NavObstacle::Box({5, 5}, {6, 6})}, 0.5f}},
  };
  for (const auto& c : cases) {
    // Created inside the loop, so the count of errors starts from zero for each case.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(engine::Navigation().BuildNavMesh(c.settings)) << c.why;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.why;
    EXPECT_EQ(engine::Navigation().settings(), ArenaWithObstacles()) << c.why;
    EXPECT_TRUE(engine::Navigation().IsOnNavMesh({10, 0, -10})) << c.why;
  }
}

// A background build swaps in on a fixed step counted from the request, never earlier (the
// frames between walk the old mesh) and never later, so seeded runs stay the same; a refused
// one leaves the old mesh and says so. Built on a worker or, as where no thread can start, at
// the swap: the same steps either way.
struct BackgroundBuildTest : NavigationSystemTest, ::testing::WithParamInterface<bool> {};

TEST_P(BackgroundBuildTest, ItSwapsInOnAFixedStepAndARefusedOneChangesNothing) {
  auto& navigation = engine::Navigation();
  navigation.SetBuildsOnWorker(GetParam());
  ASSERT_TRUE(navigation.BuildNavMesh(ArenaWithObstacles()));
  auto& object = engine::CreateObject("walker");
  auto& agent = object.AddComponent<engine::NavigationAgent>();
  agent.SetDestination({10, 0, -10});
  // A frame as long as the fixed step runs one fixed step, which lets the test count steps by
  // counting frames.
  const auto step = [&] { engine.RunFrame(engine::Time().fixedDeltaTime()); };
  step();
  NavMeshSettings moved = ArenaWithObstacles();
  // Shifts the area to x = 60 to 140, so (10, -10) lies only on the old mesh and (110, -10) only
  // on the new one. The obstacles keep their places and end up outside.
  moved.min += glm::vec2(100, 0);
  moved.max += glm::vec2(100, 0);
  ASSERT_TRUE(navigation.RequestNavMesh(moved));
  EXPECT_FALSE(navigation.RequestNavMesh(ArenaWithObstacles())) << "one request at a time";
  // Takes one step fewer than kSwapSteps, during which the old mesh must keep answering; the step
  // after the loop is the one that swaps.
  for (int i = 1; i < engine::NavigationSystem::kSwapSteps; ++i) {
    step();
    EXPECT_TRUE(navigation.navMeshRequestPending()) << i;
    EXPECT_TRUE(navigation.IsOnNavMesh({10, 0, -10})) << i;
  }
  step();
  EXPECT_FALSE(navigation.navMeshRequestPending());
  EXPECT_TRUE(navigation.lastRequestSucceeded());
  EXPECT_TRUE(navigation.IsOnNavMesh({110, 0, -10}));
  EXPECT_FALSE(navigation.IsOnNavMesh({10, 0, -10}));
  EXPECT_EQ(navigation.stats().agentsOffMesh, 1) << "the agent was put on the new mesh";

  // Starts after the first swap, so the error counted below belongs to the refused request.
  engine::ScopedLogCapture log;
  NavMeshSettings blocked = moved;
  // The box spans x = 40 to 160 and z = -60 to 60, which covers the whole moved area. The request
  // is still accepted, since the failure comes out only at the swap.
  blocked.obstacles = {NavObstacle::Box({100, 0}, {60, 60})};
  ASSERT_TRUE(navigation.RequestNavMesh(blocked));
  for (int i = 0; i < engine::NavigationSystem::kSwapSteps; ++i) step();
  EXPECT_FALSE(navigation.navMeshRequestPending());
  EXPECT_FALSE(navigation.lastRequestSucceeded());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(navigation.settings(), moved);
}

// A build asked for now, or a scene load, overtakes a request still on its way: it never
// lands on top of the newer mesh.
TEST_P(BackgroundBuildTest, ABuildOrASceneLoadBeforeTheSwapDropsTheRequest) {
  auto& navigation = engine::Navigation();
  navigation.SetBuildsOnWorker(GetParam());
  NavMeshSettings moved = ArenaWithObstacles();
  moved.min += glm::vec2(100, 0);
  moved.max += glm::vec2(100, 0);
  const struct {
    const char* what;
    // Returns void because ASSERT_TRUE leaves its function with a plain return. A failure in it
    // ends only the lambda, not the test.
    std::function<void()> overtake;
    NavMeshSettings expected;
  } cases[] = {
      {"a build", [&] { ASSERT_TRUE(navigation.BuildNavMesh(ArenaWithObstacles())); },
       ArenaWithObstacles()},
      {"a scene load", [&] { navigation.BeforeSceneLoad(); },
       engine::NavigationSystem::DefaultSettings()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives both cases the same starting mesh, whatever the case before left behind.
    ASSERT_TRUE(navigation.BuildNavMesh(NavMeshSettings{}));
    ASSERT_TRUE(navigation.RequestNavMesh(moved));
    c.overtake();
    EXPECT_FALSE(navigation.navMeshRequestPending());
    EXPECT_FALSE(navigation.lastRequestSucceeded());
    // Goes one step past the point where the swap would have come, so a request that was merely
    // hidden and not dropped would show in the settings.
    for (int i = 0; i <= engine::NavigationSystem::kSwapSteps; ++i) {
      engine.RunFrame(engine::Time().fixedDeltaTime());
    }
    EXPECT_EQ(navigation.settings(), c.expected);
  }
}

// A scene's first area is taken as soon as something needs a mesh, not after the default one
// was built in its place.
TEST_P(BackgroundBuildTest, AScenesFirstAreaIsTakenEarlyWhenSomethingNeedsIt) {
  auto& navigation = engine::Navigation();
  navigation.SetBuildsOnWorker(GetParam());
  // Puts the service in the state of a scene that has no mesh yet; a request made now is for the
  // scene's first area.
  navigation.BeforeSceneLoad();
  ASSERT_TRUE(navigation.RequestNavMesh(ArenaWithObstacles()));
  auto& object = engine::CreateObject("walker");
  object.transform().SetPosition({10, 0, -10});
  // Joining needs a mesh, so adding the agent completes the request on the spot. No frame runs in
  // this test, and the checks below hold without one.
  object.AddComponent<engine::NavigationAgent>();
  EXPECT_FALSE(navigation.navMeshRequestPending());
  EXPECT_TRUE(navigation.lastRequestSucceeded());
  EXPECT_EQ(navigation.settings(), ArenaWithObstacles());
  EXPECT_EQ(navigation.stats().navMeshBuilds, 1) << "no default area built on the way";
  EXPECT_EQ(navigation.stats().agentsOnMesh, 1);
}

INSTANTIATE_TEST_SUITE_P(OnAWorkerOrAtTheSwap, BackgroundBuildTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "worker" : "atTheSwap"; });

// Adding the agent at x = 90 brings up the default area, which is the first build, and the small
// area is the second. Asking for equal settings again succeeds without a third.
TEST_F(NavigationSystemTest, AgentsLeftOutsideARebuiltAreaWaitOffTheMesh) {
  auto& object = engine::CreateObject("walker");
  object.transform().SetPosition({90, 0, 0});
  auto& agent = object.AddComponent<engine::NavigationAgent>();
  NavMeshSettings small;
  small.min = {-20, -20};
  small.max = {20, 20};
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(small));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(engine::Navigation().stats().agentsOffMesh, 1);
  EXPECT_TRUE(engine::Navigation().BuildNavMesh(small)) << "the same settings again";
  EXPECT_EQ(engine::Navigation().stats().navMeshBuilds, 2) << "cost nothing";
}

TEST_F(NavigationSystemTest, ASceneLoadGoesBackToTheDefaultAreaUnlessTheSceneSetsOne) {
  NavMeshSettings small;
  small.min = {-20, -20};
  small.max = {20, 20};
  engine.scenes().Register(1, "plain", [] {});
  // The scene's own function builds its area, so it has to run after the return to the default; in
  // the other order the default would replace it.
  engine.scenes().Register(2, "small", [small] { engine::Navigation().BuildNavMesh(small); });
  // Scene 2 comes first so that scene 1 has a different area to return from.
  engine.scenes().LoadNow(2);
  EXPECT_EQ(engine::Navigation().settings(), small);
  engine.scenes().LoadNow(1);
  EXPECT_EQ(engine::Navigation().settings(), engine::NavigationSystem::DefaultSettings());
}

TEST_F(NavigationSystemTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(ArenaWithObstacles()));
  // The wall's margin ends at x = 1.0, so the nearest free point is 0.8 m to the side and 1 m
  // down, about 1.3 m away and within the reach of 2.
  const auto snapped = engine::Navigation().SamplePosition({0.2f, 1.0f, 3}, 2.0f);
  ASSERT_TRUE(snapped.has_value());
  EXPECT_GE(std::abs(snapped->x), 0.9f) << "out of the wall's margin";
  EXPECT_NEAR(snapped->z, 3.0f, 0.1f);
  EXPECT_NEAR(snapped->y, 0.0f, 0.25f);
  // The same 0.8 m to the side is beyond a reach of 0.3, and the result is empty instead of the
  // nearest point there is.
  EXPECT_FALSE(engine::Navigation().SamplePosition({0.2f, 0, 3}, 0.3f).has_value());
}

}  // namespace
