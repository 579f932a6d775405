#include "engine/physics/CollisionQueries.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Shapes closer than this touch: a tenth of a millimetre, about what float positions resolve
// across the play area, and well inside anything a player could see.
constexpr float kTouchingGap = 1e-4f;

// A query has one pair algorithm and one contact manifold in flight at a time.
btDefaultCollisionConstructionInfo QueryPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 8;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 8;
  return info;
}

}  // namespace

// An outdated collider was left where it stood because it no longer reaches into the query.
bool CollisionQueries::Wanted(const Collider& collider, LayerMask layers, QueryTriggers triggers) {
  if (collider.outdated_ || (LayerBit(collider.layer()) & layers) == 0) return false;
  return triggers == QueryTriggers::Include || !collider.isTrigger();
}

namespace {

Collider& ColliderOf(const btCollisionObject& object) {
  return *static_cast<Collider*>(object.getUserPointer());
}

btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
  return *static_cast<btCollisionObject*>(proxy.m_clientObject);
}

std::uint64_t OrderOf(const btCollisionObject& object) {
  return ColliderOf(object).creationOrder();
}

btTransform At(const btVector3& position) {
  return btTransform(btQuaternion::getIdentity(), position);
}

bool AreCapsuleAndBox(const btCollisionShape& a, const btCollisionShape& b) {
  const int first = a.getShapeType();
  const int second = b.getShapeType();
  return (first == CAPSULE_SHAPE_PROXYTYPE && second == BOX_SHAPE_PROXYTYPE) ||
         (first == BOX_SHAPE_PROXYTYPE && second == CAPSULE_SHAPE_PROXYTYPE);
}

// The nearest of the points a pair algorithm reports; negative when the shapes interpenetrate.
struct ClosestPoints final : btManifoldResult {
  using btManifoldResult::btManifoldResult;
  float distance = BT_LARGE_FLOAT;

  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    distance = std::min(distance, depth);
  }
};

}  // namespace

struct CollisionQueries::OverlapCollector final : btBroadphaseAabbCallback {
  std::vector<std::pair<std::uint64_t, btCollisionObject*>>& found;
  LayerMask layers;
  QueryTriggers triggers;

  OverlapCollector(std::vector<std::pair<std::uint64_t, btCollisionObject*>>& list, LayerMask mask,
                   QueryTriggers withTriggers)
      : found(list), layers(mask), triggers(withTriggers) {}

  bool process(const btBroadphaseProxy* proxy) override {
    btCollisionObject& object = ObjectOf(*proxy);
    if (Wanted(ColliderOf(object), layers, triggers)) found.emplace_back(OrderOf(object), &object);
    return true;
  }
};

// The broadphase hands over every collider whose bounds the path crosses, in no particular
// order; kept with where the path enters them, they can be tried nearest first.
struct CollisionQueries::CastCandidates final : btBroadphaseRayCallback {
  std::vector<std::pair<float, btCollisionObject*>>& found;
  btVector3 from;
  btVector3 grow;
  LayerMask layers;
  QueryTriggers triggers;

  CastCandidates(std::vector<std::pair<float, btCollisionObject*>>& list, const btVector3& start,
                 const btVector3& direction, float reach, float radius, LayerMask mask,
                 QueryTriggers withTriggers)
      : found(list),
        from(start),
        grow(radius, radius, radius),
        layers(mask),
        triggers(withTriggers) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = reach;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    btCollisionObject& object = ObjectOf(*proxy);
    if (!Wanted(ColliderOf(object), layers, triggers)) return true;
    const btVector3 bounds[2] = {proxy->m_aabbMin - grow, proxy->m_aabbMax + grow};
    btScalar entry = 0;
    if (btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, entry, 0, m_lambda_max)) {
      found.emplace_back(std::max(0.0f, entry), &object);
    }
    return true;
  }
};

// A hit at the very start means the cast began inside or touching the collider: it passes
// through, as those are the overlap queries' to find.
struct CollisionQueries::RayResult final : btCollisionWorld::ClosestRayResultCallback {
  RayResult(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
    // The library's default ray test is off on curved surfaces by millimetres, and by
    // centimetres at grazing angles.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool inWorldSpace) override {
    if (!(hit.m_hitFraction > 0)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(hit, inWorldSpace);
  }
};

struct CollisionQueries::SweepResult final : btCollisionWorld::ClosestConvexResultCallback {
  using ClosestConvexResultCallback::ClosestConvexResultCallback;

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool inWorldSpace) override {
    if (!(hit.m_hitFraction > 0)) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(hit, inWorldSpace);
  }
};

CollisionQueries::CollisionQueries()
    : configuration_(QueryPools()),
      dispatcher_(&configuration_),
      broadphase_(&noPairs_),
      world_(&dispatcher_, &broadphase_, &configuration_),
      probe_(nullptr) {
  // Nothing pairs colliders with each other, so moving one need not look for new pairs.
  broadphase_.m_deferedcollide = true;
  // A moved leaf is refitted with room for half its size more along its motion, so a walker
  // takes the tree update only every few steps rather than at every step.
  broadphase_.m_prediction = 1.0f;
  // The dispatcher lists the contact manifolds in flight; growing that list now keeps the
  // first query from allocating.
  probe_.Place(WorldShape::Sphere({}, 0));
  dispatcher_.releaseManifold(dispatcher_.getNewManifold(&probe_.object, &probe_.object));
  overlapCandidates_.reserve(256);
  candidates_.reserve(64);
}

CollisionQueries::~CollisionQueries() = default;

void CollisionQueries::Add(ColliderObject& collider) {
  world_.addCollisionObject(&collider.object);
  Moved(collider);
}

void CollisionQueries::Remove(ColliderObject& collider) {
  world_.removeCollisionObject(&collider.object);
}

// Bounds from the world shape: as tight as the library's own for a capsule upright, tighter for
// one that leans, and without its per-shape dispatch.
void CollisionQueries::Moved(ColliderObject& collider) {
  glm::vec3 min;
  glm::vec3 max;
  collider.placed.Bounds(min, max);
  broadphase_.setAabb(collider.object.getBroadphaseHandle(), ToBullet(min), ToBullet(max), nullptr);
}

void CollisionQueries::Rebalance() {
  broadphase_.m_sets[0].optimizeIncremental(1);
}

bool CollisionQueries::Touches(const btCollisionObject& probe, const btCollisionObject& other) {
  const auto& a = *static_cast<const btConvexShape*>(probe.getCollisionShape());
  const auto& b = *static_cast<const btConvexShape*>(other.getCollisionShape());
  if (AreCapsuleAndBox(a, b)) {
    // The pair algorithm for these goes on to measure how deep they interpenetrate, at several
    // times the cost of GJK's own verdict.
    btGjkEpaSolver2::sResults gjk;
    const btTransform& poseA = probe.getWorldTransform();
    const btTransform& poseB = other.getWorldTransform();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, poseB.getOrigin() - poseA.getOrigin(),
                                  gjk)) {
      return gjk.distance - a.getMargin() - b.getMargin() <= kTouchingGap;
    }
    if (gjk.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  }
  const btCollisionObjectWrapper first(nullptr, &a, &probe, probe.getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper second(nullptr, &b, &other, other.getWorldTransform(), -1, -1);
  btCollisionAlgorithm* algorithm =
      dispatcher_.findAlgorithm(&first, &second, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algorithm) return false;
  ClosestPoints points(&first, &second);
  points.m_closestPointDistanceThreshold = kTouchingGap;
  algorithm->processCollision(&first, &second, world_.getDispatchInfo(), &points);
  algorithm->~btCollisionAlgorithm();
  dispatcher_.freeCollisionAlgorithm(algorithm);
  return points.distance <= kTouchingGap;
}

int CollisionQueries::Overlap(const WorldShape& query, std::span<Collider*> results,
                              LayerMask layers, QueryTriggers triggers) {
  probe_.Place(query);
  glm::vec3 min;
  glm::vec3 max;
  query.Bounds(min, max);
  overlapCandidates_.clear();
  OverlapCollector collector(overlapCandidates_, layers, triggers);
  broadphase_.aabbTest(ToBullet(min), ToBullet(max), collector);
  std::sort(overlapCandidates_.begin(), overlapCandidates_.end());
  int count = 0;
  for (const auto& [order, object] : overlapCandidates_) {
    if (!Touches(probe_.object, *object)) continue;
    results[static_cast<size_t>(count++)] = &ColliderOf(*object);
    if (count == static_cast<int>(results.size())) break;
  }
  return count;
}

std::optional<CastHit> CollisionQueries::Cast(const glm::vec3& origin, const glm::vec3& direction,
                                              float radius, float reach, LayerMask layers,
                                              QueryTriggers triggers) {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * reach);
  candidates_.clear();
  CastCandidates finder(candidates_, from, ToBullet(direction), reach, radius, layers, triggers);
  const btVector3 grow(radius, radius, radius);
  broadphase_.rayTest(from, to, finder, -grow, grow);
  std::sort(candidates_.begin(), candidates_.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : OrderOf(*a.second) < OrderOf(*b.second);
  });
  const btTransform start = At(from);
  const btTransform end = At(to);
  if (radius == 0) {
    RayResult ray(from, to);
    for (const auto& [entry, object] : candidates_) {
      if (entry > ray.m_closestHitFraction * reach) break;
      btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(),
                                      object->getWorldTransform(), ray);
    }
    if (!ray.hasHit()) return std::nullopt;
    const float distance = ray.m_closestHitFraction * reach;
    return CastHit{origin + direction * distance, ToGlm(ray.m_hitNormalWorld), distance,
                   &ColliderOf(*ray.m_collisionObject)};
  }
  const btConvexShape& sphere = castSphere_.Fit(WorldShape::Sphere({}, radius));
  SweepResult sweep(from, to);
  for (const auto& [entry, object] : candidates_) {
    if (entry > sweep.m_closestHitFraction * reach) break;
    btCollisionWorld::objectQuerySingle(&sphere, start, end, object, object->getCollisionShape(),
                                        object->getWorldTransform(), sweep, 0);
  }
  if (!sweep.hasHit()) return std::nullopt;
  return CastHit{ToGlm(sweep.m_hitPointWorld), ToGlm(sweep.m_hitNormalWorld),
                 sweep.m_closestHitFraction * reach, &ColliderOf(*sweep.m_hitCollisionObject)};
}

}  // namespace engine
