// What the horde steering does beyond the shared agent behaviour: flow fields that lead around
// obstacles and are shared per destination cell.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/FlowField.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/WalkGrid.h"

namespace {

using engine::FlowField;
using engine::NavObstacle;

// A square of 50 by 50 m with a long wall through its middle. Box takes half extents, so that wall
// reaches from z = -12 to 12. Each call returns a fresh value, which lets a test change its own
// copy.
engine::NavMeshSettings Courtyard() {
  engine::NavMeshSettings settings;
  settings.min = {-25, -25};
  settings.max = {25, 25};
  settings.obstacles = {
      NavObstacle::Box({0, 0}, {0.5f, 12.0f}), NavObstacle::Box({-8, 10}, {6.0f, 0.5f}),
      NavObstacle::Cylinder({10, -8}, 3.0f), NavObstacle::Box({12, 12}, {3.0f, 3.0f}, 30.0f)};
  return settings;
}

// Walks the field cell by cell from every walkable start until a cell is marked as straight, then
// checks that the straight line from there to the target misses the obstacles themselves. A second
// grid, built with an agent radius of zero, serves for that last check.
TEST(FlowFieldTest, FollowingTheFieldFromAnyWalkableCellReachesACellThatSeesTheTarget) {
  engine::NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Courtyard()));
  engine::WalkGrid grid;
  grid.Build(mesh);
  // The obstacles themselves, without the agent radius around them.
  engine::NavMeshSettings bare = Courtyard();
  bare.agentRadius = 0.0f;
  engine::NavMesh bareMesh;
  ASSERT_TRUE(bareMesh.Build(bare));
  engine::WalkGrid bareGrid;
  bareGrid.Build(bareMesh);
  FlowField::Scratch scratch;
  // Spans the whole grid, so no start cell lies outside the field; the last indices are one less
  // than width and depth.
  const engine::CellWindow everywhere{0, 0, grid.width() - 1, grid.depth() - 1};
  for (const glm::vec2 target : {glm::vec2(8, 0), glm::vec2(-15, 15), glm::vec2(-3, -20)}) {
    const int targetCell = grid.CellOf(target.x, target.y);
    const FlowField field(grid, targetCell, everywhere, scratch);
    int shadowCells = 0;
    for (int start = 0; start < grid.cellCount(); ++start) {
      if (!grid.CellWalkable(start)) continue;
      int cell = start;
      int steps = 0;
      // Codes below kStraight stand for a direction to step in. A route without repeats cannot
      // have more steps than there are cells, so the limit ends a walk caught in a circle, and the
      // check for kStraight after the loop then fails.
      while (field.Code(cell) < FlowField::kStraight && steps <= grid.cellCount()) {
        const glm::vec2 step = FlowField::Direction(field.Code(cell));
        const glm::vec2 next = grid.CellCentre(cell) + step * grid.cellSize();
        cell = grid.CellOf(next.x, next.y);
        ASSERT_TRUE(grid.CellWalkable(cell)) << "the field leads into an obstacle";
        ++steps;
      }
      // A start that needed at least one step does not see the target itself. Counting these shows
      // that the field did lead around something and the walk was not trivially over at once.
      shadowCells += steps > 0 ? 1 : 0;
      ASSERT_EQ(field.Code(cell), FlowField::kStraight)
          << "from cell " << start << " towards (" << target.x << ", " << target.y << ")";
      // Cells at a shadow's rim may graze the agent-radius margin (the steering slides along
      // it), but never send an agent through an obstacle.
      EXPECT_TRUE(bareGrid.LineWalkable(grid.CellCentre(cell), grid.CellCentre(targetCell)))
          << "cell " << cell << " is marked as seeing the target through an obstacle";
    }
    EXPECT_GT(shadowCells, 20) << "the obstacles cast shadows towards (" << target.x << ", "
                               << target.y << ")";
  }
}

TEST(HordeSteeringTest, AgentsHeadingIntoTheSameCellShareOneFlowField) {
  engine::Engine engine;
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(Courtyard()));
  // Two destinations a few centimetres apart (one cell) and one across the wall.
  const glm::vec3 destinations[] = {{8.2f, 0, 0.3f}, {8.4f, 0, 0.6f}, {-15, 0, 0}};
  // Three rows of ten walkers a metre apart, from x = -12 to -3 and z = -18 to -16. The
  // destinations alternate, so ten agents go to each and twenty share the first cell.
  for (int i = 0; i < 30; ++i) {
    auto& object = engine::CreateObject("walker");
    object.transform().SetPosition(
        {-12.0f + static_cast<float>(i % 10), 0.0f, -18.0f + static_cast<float>(i / 10)});
    object.AddComponent<engine::NavigationAgent>().SetDestination(destinations[i % 3]);
  }
  engine.RunFrames(3);
  // As many builds as fields means that none was built again during the three frames.
  EXPECT_EQ(engine::Navigation().stats().flowFields, 2);
  EXPECT_EQ(engine::Navigation().stats().flowFieldBuilds, 2);
}

// A field may cover only the area its agents needed when it was built. An agent that joins beyond
// that area has to trigger a wider build, or it would walk straight into the wall at x = -70.
TEST(HordeSteeringTest, AnAgentJoiningFarOutsideAFieldsAreaIsStillLedAroundTheWall) {
  engine::Engine engine;
  engine::NavMeshSettings arena;
  arena.min = {-90, -30};
  arena.max = {30, 30};
  arena.obstacles = {NavObstacle::Box({-70, 0}, {0.5f, 12.0f})};
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(arena));
  const glm::vec3 target(20, 0, 0);
  auto spawn = [&](const glm::vec3& at) -> engine::NavigationAgent& {
    auto& object = engine::CreateObject("walker");
    object.transform().SetPosition(at);
    auto& agent = object.AddComponent<engine::NavigationAgent>();
    agent.SetDestination(target);
    agent.speed = 6.0f;
    return agent;
  };
  // A field built around an agent near the target covers the east, not the far wall.
  spawn({10, 0, 0});
  engine.RunFrames(5);
  ASSERT_EQ(engine::Navigation().stats().flowFieldBuilds, 1);
  engine::NavigationAgent& late = spawn({-80, 0, 0});
  // Allows 30 s, in which 6 m/s covers 180 m. The way around the wall's end is roughly 107 m, so
  // running out of steps means the agent got stuck.
  for (int i = 0; i < 1500 && late.remainingDistance() > 1.5f; ++i) engine.RunFrame(1.0 / 50);
  EXPECT_LT(late.remainingDistance(), 1.5f) << "stuck at x = " << late.transform().position().x;
  EXPECT_EQ(engine::Navigation().stats().flowFieldBuilds, 2) << "the field was widened once";
}

// No mesh is built here, so the walkers cross the default rectangle, where nothing hides the
// target and going straight is enough.
TEST(HordeSteeringTest, AnArenaWithoutObstaclesNeedsNoFlowField) {
  engine::Engine engine;
  for (int i = 0; i < 10; ++i) {
    auto& object = engine::CreateObject("walker");
    object.transform().SetPosition({static_cast<float>(i) * 3.0f, 0.0f, -30.0f});
    object.AddComponent<engine::NavigationAgent>().SetDestination({0, 0, 30});
  }
  engine.RunFrames(10);
  EXPECT_EQ(engine::Navigation().stats().flowFieldBuilds, 0);
}

}  // namespace
