#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> libraryAllocations{0};

void* CountedAlloc(size_t size) {
  libraryAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

void CountedFree(void* block) {
  std::free(block);
}

// Passes straight to malloc/free, so blocks taken before it was installed free just as well.
void CountLibraryAllocations() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return true;
  }();
  (void)installed;
}

bool Wanted(const Collider& collider, LayerMask layers, QueryTriggers triggers) {
  if ((LayerBit(collider.layer()) & layers) == 0) return false;
  return triggers == QueryTriggers::Include || !collider.isTrigger();
}

}  // namespace

struct PhysicsWorld::Library {
  // Candidates by bounding box; ShapesOverlap decides.
  struct OverlapCollector final : btBroadphaseAabbCallback {
    WorldShape query;
    std::span<Collider*> results;
    int count = 0;
    LayerMask layers = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Include;

    bool process(const btBroadphaseProxy* proxy) override {
      if (count >= static_cast<int>(results.size())) return false;
      Collider& collider = *static_cast<Collider*>(proxy->m_clientObject);
      if (Wanted(collider, layers, triggers) && ShapesOverlap(query, collider.synced_)) {
        results[static_cast<size_t>(count++)] = &collider;
      }
      return true;
    }
  };

  // Candidates along the swept bounding box; CastAgainst decides and the nearest is kept.
  struct CastCollector final : btBroadphaseRayCallback {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    float radius = 0;
    float maxDistance = 0;
    LayerMask layers = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Include;
    std::optional<CastHit> nearest;

    void Aim(const glm::vec3& from, const glm::vec3& unitDirection, float reach) {
      origin = from;
      direction = unitDirection;
      maxDistance = reach;
      nearest.reset();
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1.0f / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
      }
      m_lambda_max = reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
      Collider& collider = *static_cast<Collider*>(proxy->m_clientObject);
      if (!Wanted(collider, layers, triggers)) return true;
      const float within = nearest ? nearest->distance : maxDistance;
      const auto entry = CastAgainst(collider.synced_, origin, direction, radius, within);
      if (entry && (!nearest || entry->distance < nearest->distance)) {
        const glm::vec3 point = origin + direction * entry->distance - entry->normal * radius;
        nearest = CastHit{point, entry->normal, entry->distance, &collider};
      }
      return true;
    }
  };

  Library() {
    // Nothing pairs colliders with each other, so moving one need not look for new pairs.
    colliders.m_deferedcollide = true;
  }

  btDbvtBroadphase colliders;
  std::unique_ptr<DynamicsWorld> dynamics;
  OverlapCollector overlap;
  CastCollector cast;
};

PhysicsWorld::PhysicsWorld() {
  CountLibraryAllocations();
  library_ = std::make_unique<Library>();
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : colliders_) {
    library_->colliders.destroyProxy(collider->proxy_, nullptr);
    collider->proxy_ = nullptr;
    collider->world_ = nullptr;
  }
  for (RigidBody* body : bodies_) {
    library_->dynamics->world().removeRigidBody(&body->object_->body);
    body->world_ = nullptr;
  }
}

std::uint64_t PhysicsWorld::LibraryAllocationCount() {
  return libraryAllocations.load(std::memory_order_relaxed);
}

DynamicsWorld& PhysicsWorld::Dynamics() {
  if (!library_->dynamics) library_->dynamics = std::make_unique<DynamicsWorld>(gravity_);
  return *library_->dynamics;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  if (!library_->dynamics) return;
  library_->dynamics->world().setGravity(ToBullet(gravity));
  for (RigidBody* body : bodies_) RefreshBody(*body);
}

// --- colliders ----------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider.world_ == this) return;
  if (collider.world_) collider.world_->Unregister(collider);
  collider.synced_ = collider.ComputeWorldShape();
  glm::vec3 min;
  glm::vec3 max;
  collider.synced_.Bounds(min, max);
  collider.proxy_ =
      library_->colliders.createProxy(ToBullet(min), ToBullet(max), 0, &collider, 0, 0, nullptr);
  collider.world_ = this;
  collider.registryIndex_ = colliders_.size();
  colliders_.push_back(&collider);
  OutdateBodyShapeOf(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.world_ != this) return;
  Forget(collider);
  OutdateBodyShapeOf(collider);
}

void PhysicsWorld::Forget(Collider& collider) {
  if (collider.world_ != this) return;
  library_->colliders.destroyProxy(collider.proxy_, nullptr);
  Collider* last = colliders_.back();
  colliders_[collider.registryIndex_] = last;
  last->registryIndex_ = collider.registryIndex_;
  colliders_.pop_back();
  collider.proxy_ = nullptr;
  collider.world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.world_ != this) return;
  SyncCollider(collider);
  OutdateBodyShapeOf(collider);
}

void PhysicsWorld::SyncColliders() {
  const std::uint64_t epoch = Transform::ChangeEpoch();
  if (epoch == syncedEpoch_) return;
  bool moved = false;
  for (Collider* collider : colliders_) moved = SyncCollider(*collider) || moved;
  // Moved leaves are re-inserted greedily; one pass of rotations keeps the tree in shape.
  if (moved) library_->colliders.m_sets[0].optimizeIncremental(1);
  syncedEpoch_ = epoch;
}

bool PhysicsWorld::SyncCollider(Collider& collider) {
  const WorldShape shape = collider.ComputeWorldShape();
  if (shape == collider.synced_) return false;
  collider.synced_ = shape;
  glm::vec3 min;
  glm::vec3 max;
  shape.Bounds(min, max);
  library_->colliders.setAabb(collider.proxy_, ToBullet(min), ToBullet(max), nullptr);
  return true;
}

// --- queries ------------------------------------------------------------------------------------

int PhysicsWorld::Overlap(const WorldShape& query, std::span<Collider*> results, LayerMask layers,
                          QueryTriggers triggers) {
  if (results.empty()) return 0;
  SyncColliders();
  auto& collector = library_->overlap;
  collector.query = query;
  collector.results = results;
  collector.count = 0;
  collector.layers = layers;
  collector.triggers = triggers;
  glm::vec3 min;
  glm::vec3 max;
  query.Bounds(min, max);
  library_->colliders.aabbTest(ToBullet(min), ToBullet(max), collector);
  return collector.count;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                                LayerMask layers, QueryTriggers triggers) {
  if (!(radius >= 0)) return 0;
  return Overlap(WorldShape::Sphere(center, radius), results, layers, triggers);
}

int PhysicsWorld::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                 std::span<Collider*> results, LayerMask layers,
                                 QueryTriggers triggers) {
  if (!(radius >= 0)) return 0;
  return Overlap(WorldShape::Capsule(point0, point1, radius), results, layers, triggers);
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                             const glm::quat& orientation, std::span<Collider*> results,
                             LayerMask layers, QueryTriggers triggers) {
  return Overlap(WorldShape::Box(center, glm::abs(halfExtents), glm::normalize(orientation)),
                 results, layers, triggers);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask layers,
                               QueryTriggers triggers) {
  Collider* found = nullptr;
  return OverlapSphere(center, radius, std::span<Collider*>(&found, 1), layers, triggers) > 0;
}

std::optional<CastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, LayerMask layers,
                                             QueryTriggers triggers) {
  return Cast(origin, direction, 0, maxDistance, layers, triggers);
}

std::optional<CastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                const glm::vec3& direction, float maxDistance,
                                                LayerMask layers, QueryTriggers triggers) {
  return Cast(origin, direction, radius, maxDistance, layers, triggers);
}

std::optional<CastHit> PhysicsWorld::Cast(const glm::vec3& origin, const glm::vec3& direction,
                                          float radius, float maxDistance, LayerMask layers,
                                          QueryTriggers triggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !(maxDistance > 0) || !(radius >= 0)) return std::nullopt;
  const glm::vec3 unitDirection = direction / length;
  const float reach = std::min(maxDistance, kMaxCastDistance);
  SyncColliders();
  auto& collector = library_->cast;
  collector.Aim(origin, unitDirection, reach);
  collector.radius = radius;
  collector.layers = layers;
  collector.triggers = triggers;
  const btVector3 grow(radius, radius, radius);
  library_->colliders.rayTest(ToBullet(origin), ToBullet(origin + unitDirection * reach), collector,
                              -grow, grow);
  return collector.nearest;
}

// --- rigid bodies -------------------------------------------------------------------------------

void PhysicsWorld::Register(RigidBody& body) {
  if (body.world_ == this) return;
  if (body.world_) body.world_->Unregister(body);
  if (!body.object_) body.object_ = std::make_unique<BodyObject>();
  BodyObject& object = *body.object_;
  const Transform& transform = body.transform();
  object.writtenPosition = transform.position();
  object.writtenRotation = transform.rotation();
  const btTransform pose = ToBullet(object.writtenPosition, object.writtenRotation);
  object.body.setWorldTransform(pose);
  object.body.setInterpolationWorldTransform(pose);
  body.world_ = this;
  body.registryIndex_ = bodies_.size();
  bodies_.push_back(&body);
  RebuildBodyShape(body);
  object.body.setLinearVelocity(ToBullet(body.velocity_));
  object.body.setAngularVelocity(ToBullet(body.angularVelocity_));
}

void PhysicsWorld::Unregister(RigidBody& body) {
  if (body.world_ != this) return;
  btRigidBody& simulated = body.object_->body;
  body.velocity_ = ToGlm(simulated.getLinearVelocity());
  body.angularVelocity_ = ToGlm(simulated.getAngularVelocity());
  if (simulated.isInWorld()) Dynamics().world().removeRigidBody(&simulated);
  RigidBody* last = bodies_.back();
  bodies_[body.registryIndex_] = last;
  last->registryIndex_ = body.registryIndex_;
  bodies_.pop_back();
  body.world_ = nullptr;
}

void PhysicsWorld::RefreshBody(RigidBody& body) {
  if (body.world_ != this) return;
  btRigidBody& simulated = body.object_->body;
  btDiscreteDynamicsWorld& world = Dynamics().world();
  // The world sorts bodies into simulated and kinematic ones as they are added.
  if (simulated.isInWorld()) world.removeRigidBody(&simulated);
  body.ApplyMassAndGravity();
  world.addRigidBody(&simulated);
}

void PhysicsWorld::OutdateBodyShapeOf(const Collider& collider) {
  for (const auto& component : collider.sceneObject().components()) {
    auto* body = dynamic_cast<RigidBody*>(component.get());
    if (body && body->world_ == this) body->shapeOutdated_ = true;
  }
}

void PhysicsWorld::RebuildBodyShape(RigidBody& body) {
  const Collider* solid = nullptr;
  for (const auto& component : body.sceneObject().components()) {
    auto* collider = dynamic_cast<const Collider*>(component.get());
    if (collider && collider->world_ && !collider->isTrigger()) {
      solid = collider;
      break;
    }
  }
  BodyObject& object = *body.object_;
  btDiscreteDynamicsWorld& world = Dynamics().world();
  if (object.body.isInWorld()) world.removeRigidBody(&object.body);
  const WorldShape shape = solid ? solid->ComputeWorldShape() : WorldShape{};
  object.BuildShape(solid ? &shape : nullptr, object.writtenPosition, object.writtenRotation);
  object.body.setCollisionShape(&object.shape);
  body.ApplyMassAndGravity();
  world.addRigidBody(&object.body);
  body.shapeOutdated_ = false;
}

void PhysicsWorld::FixedStep() {
  if (bodies_.empty()) return;
  const float step = Time().fixedDeltaTime();
  if (!(step > 0)) return;
  PrepareBodies();
  // No sub-steps: exactly one step of the clock's length.
  Dynamics().world().stepSimulation(step, 0);
  WriteBackBodies(step);
}

void PhysicsWorld::PrepareBodies() {
  for (RigidBody* body : bodies_) {
    BodyObject& object = *body->object_;
    const Transform& transform = body->transform();
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    if (body->kinematic_) {
      // The library derives the kinematic body's velocity from where it was last step.
      object.body.setWorldTransform(ToBullet(position, rotation));
    } else if (position != object.writtenPosition || rotation != object.writtenRotation) {
      const btTransform pose = ToBullet(position, rotation);
      object.body.setWorldTransform(pose);
      object.body.setInterpolationWorldTransform(pose);
    }
    object.writtenPosition = position;
    object.writtenRotation = rotation;
    if (body->shapeOutdated_) RebuildBodyShape(*body);
  }
}

void PhysicsWorld::WriteBackBodies(float step) {
  for (RigidBody* body : bodies_) {
    if (body->kinematic_) continue;
    BodyObject& object = *body->object_;
    btRigidBody& simulated = object.body;
    simulated.setLinearVelocity(simulated.getLinearVelocity() / (1 + body->drag_ * step));
    btVector3 spin = simulated.getAngularVelocity() / (1 + body->angularDrag_ * step);
    const float maxSpin = std::max(0.0f, body->maxAngularVelocity_);
    if (spin.length2() > maxSpin * maxSpin) spin *= maxSpin / spin.length();
    simulated.setAngularVelocity(spin);
    Transform& transform = body->transform();
    const btTransform& pose = simulated.getWorldTransform();
    transform.SetPosition(ToGlm(pose.getOrigin()));
    transform.SetRotation(ToGlm(pose.getRotation()));
    object.writtenPosition = transform.position();
    object.writtenRotation = transform.rotation();
  }
}

PhysicsWorld& Physics() {
  return Engine::Current().ServiceOrAdd<PhysicsWorld>();
}

}  // namespace engine
