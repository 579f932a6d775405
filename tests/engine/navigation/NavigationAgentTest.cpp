// Navigation agents walking their objects, run through both steering backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

using engine::NavigationAgent;
using engine::NavigationBackend;

// Leaves out the height, so that a small offset of the mesh above or below the ground does not
// count as distance.
float Flat(const glm::vec3& v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}

// GoogleTest creates a new fixture for each test and backend, so every run starts with its own
// engine. The engine is a member and thus exists before the constructor body asks for the
// navigation service.
struct NavigationAgentTest : ::testing::TestWithParam<NavigationBackend> {
  engine::Engine engine;

  // Chosen before the first Spawn, so no agent has to change over from another backend.
  NavigationAgentTest() { engine::Navigation().SetBackend(GetParam()); }

  // The position is set before the component is added, because the agent tries to join the mesh
  // where its object stands at that moment. The reference is valid only as long as the object
  // lives.
  NavigationAgent& Spawn(const glm::vec3& at, const std::string& name = "walker") {
    auto& object = engine::CreateObject(name);
    object.transform().SetPosition(at);
    return object.AddComponent<NavigationAgent>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 50);  // one fixed step each
  }
  // Goes through each pair once and returns the deepest overlap as a share of the first agent's
  // radius. Two agents of radius 0.5 with centres 0.9 apart overlap by 0.1, which gives 0.2. Pairs
  // that stand apart give negative values, but the result starts at 0 and so does not drop below
  // it.
  static float MaxOverlapOverRadius(const std::vector<NavigationAgent*>& agents) {
    float worst = 0.0f;
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        const float gap =
            Flat(agents[i]->transform().position() - agents[j]->transform().position());
        const float overlap = agents[i]->radius + agents[j]->radius - gap;
        worst = std::max(worst, overlap / agents[i]->radius);
      }
    }
    return worst;
  }
};

TEST_P(NavigationAgentTest, ReachesItsDestinationAndStopsWithinTheStoppingDistance) {
  NavigationAgent& agent = Spawn({-10, 0, 0});
  agent.stoppingDistance = 1.0f;
  const glm::vec3 target(10, 0, 5);
  agent.SetDestination(target);
  Frames(400);  // 8 s at 3.5 m/s covers the 20.6 m twice over
  const glm::vec3 arrived = agent.transform().position();
  EXPECT_LE(Flat(arrived - target), 1.0f + 0.05f);
  EXPECT_GT(Flat(arrived - target), 0.5f) << "it stops at the stopping distance, not on the spot";
  Frames(50);
  EXPECT_LT(Flat(agent.transform().position() - arrived), 0.01f) << "it stays stopped";
  EXPECT_LT(Flat(agent.velocity()), 0.01f);
}

TEST_P(NavigationAgentTest, ASpeedChangeTakesEffectAtTheNextStep) {
  NavigationAgent& agent = Spawn({-30, 0, 0});
  agent.speed = 2.0f;
  agent.SetDestination({30, 0, 0});
  Frames(10);
  const struct { float speed; } changes[] = {{5.0f}, {1.0f}, {0.0f}, {4.0f}};
  for (const auto& change : changes) {
    agent.speed = change.speed;
    const glm::vec3 before = agent.transform().position();
    Frames(1);
    EXPECT_NEAR(Flat(agent.transform().position() - before), change.speed * 0.02f, 0.004f)
        << "speed " << change.speed;
  }
}

// Switching off the component and deactivating the object have to behave alike, so the same
// sequence runs for both through setOn.
TEST_P(NavigationAgentTest, ADisabledAgentLeavesItsTransformToOthersAndRejoinsWhereItWasMoved) {
  const struct {
    const char* how;
    bool disableObject;
  } ways[] = {{"component disabled", false}, {"object inactive", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    NavigationAgent& agent = Spawn({-20, 0, 0});
    agent.SetDestination({20, 0, 0});
    Frames(20);
    auto setOn = [&](bool on) {
      if (way.disableObject) {
        agent.sceneObject().SetActive(on);
      } else {
        agent.SetEnabled(on);
      }
    };
    setOn(false);
    // Checked without a frame in between: the agent leaves the mesh within the call that switches
    // it off.
    EXPECT_FALSE(agent.isOnNavMesh());
    // A knockback slides the unit sideways while its agent is off.
    glm::vec3 slid = agent.transform().position();
    for (int i = 0; i < 10; ++i) {
      slid += glm::vec3(0.0f, 0.0f, 0.3f);
      agent.transform().SetPosition(slid);
      Frames(1);
      // Exact equality, because even a tiny correction would show that the disabled agent still
      // writes to the transform. Ten slides of 0.3 add up to 3 m.
      EXPECT_EQ(agent.transform().position(), slid);
    }
    setOn(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(Flat(agent.transform().position() - slid), 1e-3f) << "rejoins where it was slid to";
    Frames(1);
    // One step at 3.5 m/s is 0.07 m, so a jump back to the old lane, 3 m away, would stand out.
    EXPECT_NEAR(agent.transform().position().z, slid.z, 0.08f);
    EXPECT_GT(agent.transform().position().x, slid.x) << "and walks on from there";
    // Removed at once, so that the walker of the first round does not stand in the way of the
    // second.
    engine::DestroyImmediate(agent.sceneObject());
  }
}

TEST_P(NavigationAgentTest, APooledAgentMovedPastTheEdgeRejoinsSnappedOntoTheMesh) {
  NavigationAgent& agent = Spawn({0, 0, 0});
  agent.SetEnabled(false);
  agent.transform().SetPosition({0, 0, 99.9f});  // the mesh stops a radius short of 100
  agent.SetEnabled(true);
  ASSERT_TRUE(agent.isOnNavMesh());
  const glm::vec3 placed = agent.transform().position();
  // The edge lies at 99.5, which is 100 less the radius; 0.3 is the slack. The lower limit makes
  // sure that the agent is put at the nearest edge and not somewhere further in.
  EXPECT_LE(placed.z, 99.5f + 0.3f);
  EXPECT_GT(placed.z, 98.5f);
  EXPECT_TRUE(engine::Navigation().IsOnNavMesh(placed));
}

// Sixty agents want the same spot, which only one can hold, so the others have to settle around
// it. They start on rings 8 to 14 m out, and steps of 0.618 of a turn spread them in direction
// without putting two on the same place.
TEST_P(NavigationAgentTest, AgentsGatheredAroundATargetDoNotOverlap) {
  std::vector<NavigationAgent*> agents;
  for (int i = 0; i < 60; ++i) {
    const float angle = static_cast<float>(i) * 0.618f * 6.2832f;
    const float distance = 8.0f + static_cast<float>(i % 7);
    NavigationAgent& agent = Spawn({distance * std::cos(angle), 0.0f, distance * std::sin(angle)});
    agent.SetDestination({0, 0, 0});
    agents.push_back(&agent);
  }
  Frames(750);
  float nearest = 1e9f;
  for (NavigationAgent* agent : agents)
    nearest = std::min(nearest, Flat(agent->transform().position()));
  EXPECT_LT(nearest, 0.6f) << "someone got to the target";
  EXPECT_LT(MaxOverlapOverRadius(agents), 0.25f);
}

// The walker's straight line leads exactly through the one standing, so pushing head-on without a
// sideways part would get it nowhere. Ten seconds at 3.5 m/s allow 35 m for a way of 20 m.
TEST_P(NavigationAgentTest, AnAgentGetsPastAnotherStandingSquarelyInItsWay) {
  NavigationAgent& standing = Spawn({0, 0, 0}, "standing");
  NavigationAgent& walker = Spawn({-10, 0, 0});
  const glm::vec3 target(10, 0, 0);
  walker.SetDestination(target);
  Frames(500);
  EXPECT_LT(Flat(walker.transform().position() - target), 0.2f);
  EXPECT_LT(Flat(standing.transform().position()), 1.5f) << "the one standing was not carried off";
}

// The wall is 1 m thick and reaches to z = -8 and 8, so the walk takes at least 20 m where the
// straight line is 12 m.
TEST_P(NavigationAgentTest, AnAgentBehindAWallWalksAroundItToTheOtherSide) {
  engine::NavMeshSettings arena;
  arena.min = {-30, -30};
  arena.max = {30, 30};
  arena.obstacles = {engine::NavObstacle::Box({0, 0}, {0.5f, 8.0f})};
  ASSERT_TRUE(engine::Navigation().BuildNavMesh(arena));
  NavigationAgent& agent = Spawn({-6, 0, 0});
  const glm::vec3 target(6, 0, 0);
  agent.SetDestination(target);
  bool enteredWall = false;
  for (int i = 0; i < 750 && Flat(agent.transform().position() - target) > 0.1f; ++i) {
    Frames(1);
    const glm::vec3 at = agent.transform().position();
    // Looked at after each frame, since the final position alone would not show a passage through
    // the wall. The bounds are those of the wall itself, without the agent radius.
    enteredWall = enteredWall || (std::abs(at.x) < 0.5f && std::abs(at.z) < 8.0f);
  }
  EXPECT_LT(Flat(agent.transform().position() - target), 0.2f);
  EXPECT_FALSE(enteredWall);
}

// An agent off the mesh keeps its destination and checks its position again on later steps, so
// moving the transform back is enough and nothing has to be enabled anew.
TEST_P(NavigationAgentTest, AnAgentEnabledFarFromTheMeshStandsUntilItIsBroughtBack) {
  NavigationAgent& agent = Spawn({500, 0, 0});
  agent.SetDestination({0, 0, 0});
  EXPECT_FALSE(agent.isOnNavMesh());
  Frames(5);
  EXPECT_EQ(agent.transform().position(), glm::vec3(500, 0, 0));
  agent.transform().SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_TRUE(agent.isOnNavMesh());
  Frames(10);
  EXPECT_LT(agent.transform().position().x, 10.0f);
}

// The default rectangle is 200 m wide, so around x = 100 it spans 0 to 200: 190 comes in, -90
// drops out, and the agent at 90 lies in both and must not be moved.
TEST_P(NavigationAgentTest, RecentringMovesTheRectangleUnderTheAgentsWhoWalkOn) {
  NavigationAgent& agent = Spawn({90, 0, 0});
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(engine::Navigation().Recentre({100, 0}));
  EXPECT_TRUE(engine::Navigation().IsOnNavMesh({190, 0, 0}));
  EXPECT_FALSE(engine::Navigation().IsOnNavMesh({-90, 0, 0}));
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(agent.transform().position(), glm::vec3(90, 0, 0));
  agent.SetDestination({150, 0, 0});
  Frames(30);
  EXPECT_GT(agent.transform().position().x, 91.0f);
}

// A refused warp leaves the agent where the accepted one put it. The destination survives both, so
// from x = 40 the agent heads back towards x = 0.
TEST_P(NavigationAgentTest, WarpMovesTheAgentOnlyOntoTheMesh) {
  NavigationAgent& agent = Spawn({0, 0, 0});
  agent.SetDestination({0, 0, 20});
  Frames(5);
  EXPECT_TRUE(agent.Warp({40, 0, 40}));
  EXPECT_LT(Flat(agent.transform().position() - glm::vec3(40, 0, 40)), 1e-3f);
  EXPECT_FALSE(agent.Warp({400, 0, 400}));
  EXPECT_LT(Flat(agent.transform().position() - glm::vec3(40, 0, 40)), 1e-3f);
  Frames(5);
  EXPECT_LT(agent.transform().position().x, 40.0f) << "heads for its destination from there";
}

TEST_P(NavigationAgentTest, TheAgentFacesTheWayItWalksUnlessTurningIsOff) {
  NavigationAgent& turning = Spawn({0, 0, 0}, "turning");
  NavigationAgent& fixed = Spawn({0, 0, 5}, "fixed");
  fixed.updateRotation = false;
  for (NavigationAgent* agent : {&turning, &fixed}) {
    agent->SetDestination(agent->transform().position() + glm::vec3(20, 0, 0));
  }
  // One second is enough to finish the turn from the initial forward direction, +z, to the walking
  // direction, +x. The lanes lie 5 m apart, so neither agent has to dodge the other.
  Frames(50);
  const glm::vec3 forward = turning.transform().forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
  const glm::vec3 untouched = fixed.transform().forward();
  EXPECT_NEAR(untouched.z, 1.0f, 1e-6f);
}

// The second agent stays, so the count must fall to 1 and not to 0. The frames give the
// destruction time to take effect.
TEST_P(NavigationAgentTest, ADestroyedAgentLeavesTheSteering) {
  NavigationAgent& agent = Spawn({0, 0, 0});
  Spawn({5, 0, 0});
  EXPECT_EQ(engine::Navigation().stats().agentsOnMesh, 2);
  engine::Destroy(agent.sceneObject());
  Frames(2);
  EXPECT_EQ(engine::Navigation().stats().agentsOnMesh, 1);
}

// Runs each test above once per backend. The function returns the last part of the test's name,
// for which GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, NavigationAgentTest,
                         ::testing::Values(NavigationBackend::Horde,
                                           NavigationBackend::DetourCrowd),
                         [](const auto& info) {
                           return info.param == NavigationBackend::Horde ? "Horde" : "DetourCrowd";
                         });

}  // namespace
