#pragma once
// Keeps the stage's navigation mesh under the player: the ground follows the player, so the
// walkable rectangle (halfSize around its centre) is rebuilt around the player whenever the
// player has moved recentreDistance away from the rectangle's centre, and the props that
// stand on it become its obstacles.
//
// Every build, the first included, is made on a worker thread and swapped in a second of game
// time later (NavigationSystem::RequestNavMesh), so no frame of play pays for it. A rebuild
// costs milliseconds, so it is never done per step either. Measured in a Release build on a
// loaded machine, with 40 props: 90 x 90 m at 0.75 m cells about 3 ms (4 ms with 1,000 agents
// put back on the mesh); 120 x 120 m at 0.5 m cells about 10 ms (11 ms). Hence the small
// rectangle and coarse cells of the stage data, and the rule that props placed since the last
// build join the mesh at the next re-centre, or after obstacleRefreshSeconds of game time at
// the latest. Until then enemies may brush through a freshly placed prop, which appears
// outside the view anyway. A build the navigation refuses
// (logged there) is retried only after obstacleRefreshSeconds, and the old mesh stays.
//
// Obstacles are the enabled colliders on obstacleLayer of the active children of
// obstaclesParent (and their children) whose footprint touches the rectangle: spheres and
// upright capsules stand as cylinders, boxes as boxes turned by their yaw.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundations/Helpers/GameLayers.h"

class ArenaNavMesh : public engine::Component {
 public:
  // --- set with the scene ---
  float halfSize = 45.0f;
  float recentreDistance = 20.0f;
  float obstacleRefreshSeconds = 3.0f;
  float agentRadius = 0.5f;
  float groundHeight = 0.0f;
  // Voxel size of the build: the cost of a rebuild falls with its square.
  float cellSize = 0.75f;
  engine::Ref<engine::SceneObject> obstaclesParent;
  engine::LayerMask obstacleLayer = GameLayers::kObstacleMask;

  // The centre of the rectangle of the last build.
  glm::vec2 centre() const { return centre_; }
  int buildCount() const { return buildCount_; }

  // Rebuilds the mesh now around `centre` (x, z) with the obstacles standing there.
  bool Rebuild(glm::vec2 centre);
  // The obstacles of the rectangle around `centre`.
  std::vector<engine::NavObstacle> CollectObstacles(glm::vec2 centre) const;
  // Re-centres when the player is far enough out, or refreshes the obstacles when due.
  void Follow(glm::vec3 playerPosition);
  // A new prop was placed: the mesh takes it in at the next rebuild.
  void MarkObstaclesChanged() { obstaclesChanged_ = true; }

 protected:
  void OnStarted() override;
  void OnFixedStep() override;

 private:
  engine::NavMeshSettings SettingsAround(glm::vec2 centre) const;
  void CollectFrom(const engine::SceneObject& object, glm::vec2 centre,
                   std::vector<engine::NavObstacle>& out) const;
  // Asks for a build around `centre` in the background; false if it could not be asked.
  void Request(glm::vec2 centre);
  // Takes the outcome of the request once the navigation has swapped it in.
  void TakeRequestOutcome();

  bool awaitingBuild_ = false;
  glm::vec2 requestedCentre_{0.0f};

  glm::vec2 centre_{0.0f};
  bool obstaclesChanged_ = false;
  bool lastBuildFailed_ = false;
  double lastBuildTime_ = 0.0;
  int buildCount_ = 0;
};
