#pragma once
// Engine-private: the collision library's world of colliders and the queries over it. Its
// broadphase finds the candidates and its narrowphase decides every answer; this only filters
// by layer and trigger, puts the candidates in a fixed order (creation order; nearest first for
// casts) and writes into the caller's buffer. Every
// piece a query needs (shapes, callbacks, the candidate list) is made once and reused.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/BulletObjects.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class CollisionQueries {
 public:
  CollisionQueries();
  ~CollisionQueries();
  CollisionQueries(const CollisionQueries&) = delete;
  CollisionQueries& operator=(const CollisionQueries&) = delete;

  // `collider`'s user pointer is its Collider.
  void Add(ColliderObject& collider);
  void Remove(ColliderObject& collider);
  // After the collider was placed anew.
  void Moved(ColliderObject& collider);
  // After a round of moves: moved leaves are re-inserted greedily, and one pass of rotations
  // keeps the tree in shape.
  void Rebalance();

  int Overlap(const WorldShape& query, std::span<Collider*> results, LayerMask layers,
              QueryTriggers triggers);
  // The first collider a sphere of `radius` (0: a ray) leaving `origin` along the unit
  // `direction` touches within `reach`.
  std::optional<CastHit> Cast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                              float reach, LayerMask layers, QueryTriggers triggers);

 private:
  struct OverlapCollector;
  struct CastCandidates;
  struct RayResult;
  struct SweepResult;

  static bool Wanted(const Collider& collider, LayerMask layers, QueryTriggers triggers);
  bool Touches(const btCollisionObject& probe, const btCollisionObject& other);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btNullPairCache noPairs_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  ColliderObject probe_;  // the overlap query's shape
  LibraryShape castSphere_;
  // Candidates of the current overlap query, by creation order.
  std::vector<std::pair<std::uint64_t, btCollisionObject*>> overlapCandidates_;
  // Candidates of the current cast: where the path enters their bounds, and the object.
  std::vector<std::pair<float, btCollisionObject*>> candidates_;
};

}  // namespace engine
