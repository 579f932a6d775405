/*
 * Keeps a rectangle of navigation mesh around the player, built from the colliders standing there.
 * OnStarted sends the first request; after that, each fixed step Follow either waits for the
 * pending request, takes its outcome or decides whether a new one is due. The centre and the build
 * count change only after a successful build, so distances are measured from the last rectangle
 * that was really built. Rebuild does the same work at once and stops waiting for any earlier
 * request.
 */
#include "stage/ArenaNavMesh.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeGeometry.h"
#include "player/MovementHandler.h"

namespace {

glm::vec2 Ground(const glm::vec3& v) {
  return {v.x, v.z};
}

// The obstacle a collider stands for, and how far its footprint reaches from its centre.
engine::NavObstacle FootprintOf(const engine::WorldShape& shape, float& reach) {
  switch (shape.kind) {
    case engine::ShapeKind::Box: {
      const glm::vec2 half{shape.halfExtents.x, shape.halfExtents.z};
      // Half the diagonal, which covers the box at any yaw: half sides of 3 and 4 reach 5.
      reach = glm::length(half);
      return engine::NavObstacle::Box(Ground(shape.center), half,
                                      engine::QuatToEuler(shape.rotation).y);
    }
    case engine::ShapeKind::Capsule:
      // A capsule lying down blocks along its whole length; the round footprint covers it.
      reach = shape.radius + glm::length(Ground(shape.halfAxis));
      return engine::NavObstacle::Cylinder(Ground(shape.center), reach);
    case engine::ShapeKind::Sphere:
      // Spheres share the round footprint below the switch.
      break;
  }
  reach = shape.radius;
  return engine::NavObstacle::Cylinder(Ground(shape.center), shape.radius);
}

}  // namespace

void ArenaNavMesh::OnStarted() {
  const glm::vec3 start =
      MovementHandler::instance ? MovementHandler::instance->PlayerPosition() : glm::vec3(0.0f);
  // Built in the background too, while the start panel shows; an enemy that comes sooner
  // takes it early.
  Request(Ground(start));
}

void ArenaNavMesh::OnFixedStep() {
  if (MovementHandler::instance) Follow(MovementHandler::instance->PlayerPosition());
}

void ArenaNavMesh::Follow(glm::vec3 playerPosition) {
  if (awaitingBuild_) {
    // Nothing else is decided while a request is pending, so a prop marked meanwhile keeps its
    // flag for a later refresh.
    if (engine::Navigation().navMeshRequestPending()) return;
    TakeRequestOutcome();
  }
  const bool refreshDue = engine::Time().time() - lastBuildTime_ >= obstacleRefreshSeconds;
  // A failed build is logged by the navigation; retrying it every step would only repeat it.
  if (lastBuildFailed_ && !refreshDue) return;
  const glm::vec2 player = Ground(playerPosition);
  // With the default 45 and 20, the new request goes out while about 25 units of mesh still lie
  // ahead of the player.
  if (glm::distance(player, centre_) > recentreDistance) {
    Request(player);
    return;
  }
  // A refresh builds around the old centre, since the player is still close enough to it.
  if ((obstaclesChanged_ || lastBuildFailed_) && refreshDue) Request(centre_);
}

void ArenaNavMesh::Request(glm::vec2 centre) {
  // Cleared before the obstacles are collected in SettingsAround: a prop placed after this call
  // sets the flag again and so gets a build of its own.
  obstaclesChanged_ = false;
  lastBuildTime_ = engine::Time().time();
  requestedCentre_ = centre;
  awaitingBuild_ = engine::Navigation().RequestNavMesh(SettingsAround(centre));
  // A request that was not accepted counts as a failed build, which makes Follow hold off until
  // obstacleRefreshSeconds have passed.
  if (!awaitingBuild_) lastBuildFailed_ = true;
}

void ArenaNavMesh::TakeRequestOutcome() {
  awaitingBuild_ = false;
  lastBuildFailed_ = !engine::Navigation().lastRequestSucceeded();
  if (lastBuildFailed_) return;
  centre_ = requestedCentre_;
  ++buildCount_;
}

engine::NavMeshSettings ArenaNavMesh::SettingsAround(glm::vec2 centre) const {
  engine::NavMeshSettings settings;
  // halfSize reaches out to both sides, so 45 gives a square of 90 by 90.
  settings.min = centre - glm::vec2(halfSize);
  settings.max = centre + glm::vec2(halfSize);
  settings.obstacles = CollectObstacles(centre);
  settings.agentRadius = agentRadius;
  settings.groundHeight = groundHeight;
  settings.cellSize = cellSize;
  return settings;
}

bool ArenaNavMesh::Rebuild(glm::vec2 centre) {
  awaitingBuild_ = false;  // the navigation drops a request this build overtakes
  obstaclesChanged_ = false;
  lastBuildTime_ = engine::Time().time();
  lastBuildFailed_ = !engine::Navigation().BuildNavMesh(SettingsAround(centre));
  if (lastBuildFailed_) return false;
  centre_ = centre;
  ++buildCount_;
  return true;
}

std::vector<engine::NavObstacle> ArenaNavMesh::CollectObstacles(glm::vec2 centre) const {
  std::vector<engine::NavObstacle> obstacles;
  if (!obstaclesParent) return obstacles;
  for (const engine::Transform* child : obstaclesParent->transform().children()) {
    CollectFrom(child->sceneObject(), centre, obstacles);
  }
  return obstacles;
}

void ArenaNavMesh::CollectFrom(const engine::SceneObject& object, glm::vec2 centre,
                               std::vector<engine::NavObstacle>& out) const {
  // An inactive object ends the whole branch, as its children cannot be active in the hierarchy
  // either.
  if (!object.activeInHierarchy()) return;
  for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
    if (!collider->enabled() || collider->isTrigger()) continue;
    if ((engine::LayerBit(collider->layer()) & obstacleLayer) == 0) continue;
    float reach = 0.0f;
    const engine::NavObstacle obstacle = FootprintOf(collider->ComputeWorldShape(), reach);
    const glm::vec2 offset = glm::abs(obstacle.centre - centre);
    // Each axis is tested alone, with the rectangle widened by the reach: at halfSize 45 and reach
    // 2, a prop 46 off the centre is kept and one 48 off is dropped.
    if (offset.x <= halfSize + reach && offset.y <= halfSize + reach) out.push_back(obstacle);
  }
  for (const engine::Transform* child : object.transform().children()) {
    CollectFrom(child->sceneObject(), centre, out);
  }
}
