/*
 * Answers overlap and cast queries over the registered colliders and steps the rigid bodies, both
 * through the Bullet library. A moved collider is not placed at once: its transform's notice puts
 * it on the outdated list with rough bounds, and a later query that reaches those bounds computes
 * the real shape and places it before asking the library. Rigid bodies go the other way round in
 * each fixed step: transforms are copied in, the simulation advances, and the resulting poses and
 * velocities are written back. Colliders and bodies each store their own index into the world's
 * lists, so every removal has to keep those indices right.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionQueries.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Only the total matters and no other memory is published through it, so relaxed ordering is
// enough.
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
  // A function-local static is initialised once, even with several threads, so further worlds do
  // not install the hooks again.
  static const bool installed = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return true;
  }();
  (void)installed;
}

}  // namespace

struct PhysicsWorld::Library {
  CollisionQueries queries;
  std::unique_ptr<DynamicsWorld> dynamics;
};

// The hooks go in before the library's objects are made, so the blocks those ask for are counted
// too.
PhysicsWorld::PhysicsWorld() {
  CountLibraryAllocations();
  library_ = std::make_unique<Library>();
}

// Components can outlive the world, so each is detached and its world pointer cleared; their own
// later clean-up then finds no world to leave.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : colliders_) {
    TransformWatch& watch = *collider;
    if (Transform* watched = watch.watched()) watched->RemoveWatch(watch);
    library_->queries.Remove(*collider->object_);
    collider->outdated_ = false;
    collider->world_ = nullptr;
  }
  for (RigidBody* body : bodies_) {
    // The dynamics world exists whenever there is a body, because registering one builds its shape
    // through Dynamics().
    library_->dynamics->world().removeRigidBody(&body->object_->body);
    body->world_ = nullptr;
  }
}

std::uint64_t PhysicsWorld::LibraryAllocationCount() {
  return libraryAllocations.load(std::memory_order_relaxed);
}

// Made at the first need, with the gravity of that moment, so a scene that only runs queries never
// pays for a simulation.
DynamicsWorld& PhysicsWorld::Dynamics() {
  if (!library_->dynamics) library_->dynamics = std::make_unique<DynamicsWorld>(gravity_);
  return *library_->dynamics;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  if (!library_->dynamics) return;
  library_->dynamics->world().setGravity(ToBullet(gravity));
  // Each body also holds a gravity of its own, which the refresh sets from gravity_; the new value
  // must therefore be stored before this loop.
  for (RigidBody* body : bodies_) RefreshBody(*body);
}

// --- colliders ----------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  // Registering twice is harmless, and a collider of another world leaves that one first, so it is
  // never in two lists.
  if (collider.world_ == this) return;
  if (collider.world_) collider.world_->Unregister(collider);
  if (!collider.object_) collider.object_ = std::make_unique<ColliderObject>(&collider);
  collider.transform().AddWatch(collider);
  const WorldShape shape = collider.ComputeWorldShape();
  // The reach is recorded and the object placed directly, not through this class's Place, which
  // would report a move of an object the queries do not hold yet.
  RecordReach(collider, shape);
  collider.object_->Place(shape);
  library_->queries.Add(*collider.object_);
  collider.world_ = this;
  collider.registryIndex_ = colliders_.size();
  colliders_.push_back(&collider);
  // A body on the same object takes its shape from a collider there, so a newcomer may change
  // which one it uses.
  OutdateBodyShapeOf(collider);
}

// Marking the body after the collider has left is enough: the rebuild happens in the next step,
// and by then the cleared world pointer makes it pass this collider over.
void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.world_ != this) return;
  Forget(collider);
  OutdateBodyShapeOf(collider);
}

void PhysicsWorld::Forget(Collider& collider) {
  if (collider.world_ != this) return;
  TransformWatch& watch = collider;
  if (Transform* watched = watch.watched()) watched->RemoveWatch(watch);
  // The list entry points at the collider and its transform, so it must go before either can be
  // destroyed.
  DropOutdated(collider);
  library_->queries.Remove(*collider.object_);
  // The last collider fills the gap, which makes removal constant-time but does not keep the
  // order. With A, B, C and B leaving, C moves to index 1 and the list becomes A, C. If the leaver
  // is itself last, it is only written over itself before the pop.
  Collider* last = colliders_.back();
  colliders_[collider.registryIndex_] = last;
  last->registryIndex_ = collider.registryIndex_;
  colliders_.pop_back();
  collider.world_ = nullptr;
}

// A changed collider is placed right away, so a waiting entry is dropped: its reach was recorded
// for the former shape.
void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.world_ != this) return;
  DropOutdated(collider);
  if (Place(collider, collider.ComputeWorldShape())) library_->queries.Rebalance();
  OutdateBodyShapeOf(collider);
}

void PhysicsWorld::Outdated(Collider& collider) {
  if (collider.world_ != this) return;
  // One entry per collider, however often it moves before a query comes; the copied fields spare
  // the query loop a visit to the collider.
  if (!collider.outdated_) {
    collider.outdated_ = true;
    collider.outdatedIndex_ = outdated_.size();
    outdated_.push_back({.collider = &collider,
                         .transform = &collider.transform(),
                         .reachScale = collider.reachScale_,
                         .reach = collider.reach_,
                         .layer = LayerBit(collider.layer())});
  }
  // Runs for repeated notices too, since bounds taken at an earlier one no longer fit.
  EstimateWhileChanging(outdated_[collider.outdatedIndex_]);
}

void PhysicsWorld::EstimateWhileChanging(OutdatedCollider& entry) {
  // A shape worked out by an earlier query belongs to the old pose and must not be placed.
  entry.exact = false;
  // A top-level object's local pose is its world pose and is already set when it tells of a
  // change, and it tells of every change of its own: its bounds can be taken now, while its
  // transform is fresh in the cache, instead of by the next query. One below another is told
  // of a move above before its world pose is worked out, so its query does that.
  const Transform& transform = *entry.transform;
  // The reach holds only for the scale it was recorded at. When this is false the next query calls
  // Estimate instead.
  entry.known = transform.parent() == nullptr && transform.localScale() == entry.reachScale;
  if (!entry.known) return;
  // The reach is a radius around the object's position, so turning the object does not affect it.
  // At x = 10 with a reach of 2 the bounds run from 8 to 12.
  entry.min = transform.localPosition() - entry.reach;
  entry.max = transform.localPosition() + entry.reach;
}

void PhysicsWorld::DropOutdated(Collider& collider) {
  if (!collider.outdated_) return;
  OutdatedCollider& slot = outdated_[collider.outdatedIndex_];
  // The last entry takes the freed slot and its collider learns the new index; dropping the last
  // entry just copies it onto itself. References into the list may mean another entry, or none,
  // afterwards.
  slot = outdated_.back();
  slot.collider->outdatedIndex_ = collider.outdatedIndex_;
  outdated_.pop_back();
  collider.outdated_ = false;
}

void PhysicsWorld::RefreshOutdatedLayers() {
  const std::uint64_t changes = SceneObject::layerChanges();
  // The counter is shared by all scene objects, so one layer change anywhere makes every waiting
  // entry read its layer again, while an unchanged counter costs a single comparison.
  if (changes == layerChangesSeen_) return;
  layerChangesSeen_ = changes;
  for (OutdatedCollider& entry : outdated_) entry.layer = LayerBit(entry.collider->layer());
}

void PhysicsWorld::SyncColliders() {
  // No finite bounds lie apart from an infinite box, so position keeps no entry waiting.
  const glm::vec3 everywhere(std::numeric_limits<float>::infinity());
  SyncColliders(-everywhere, everywhere, kAllLayers);
}

void PhysicsWorld::SyncColliders(const glm::vec3& min, const glm::vec3& max, LayerMask layers) {
  RefreshOutdatedLayers();
  // Wider than the gap at which the library calls two shapes touching.
  const glm::vec3 reachMin = min - 1e-3f;
  const glm::vec3 reachMax = max + 1e-3f;
  // Boxes are apart as soon as one axis separates them; bounds that just meet still count as
  // reaching.
  const auto apart = [&](const OutdatedCollider& entry) {
    return glm::any(glm::lessThan(entry.max, reachMin)) ||
           glm::any(glm::greaterThan(entry.min, reachMax));
  };
  bool moved = false;
  // The index advances only past entries that stay. Placing one moves the last entry into its
  // slot, which then has to be looked at in turn.
  for (std::size_t i = 0; i < outdated_.size();) {
    OutdatedCollider& entry = outdated_[i];
    // A collider of another layer cannot be in the answer: it waits for a query of its own.
    if ((entry.layer & layers) == 0) {
      ++i;
      continue;
    }
    if (!entry.known) Estimate(entry);
    // Two stages: the rough bounds rule out most distant entries cheaply, and the true shape is
    // computed only for the rest. An unrotated box with half extents (5, 0.1, 0.1) has a reach of
    // about 5, so a query spanning y = 3 to 4 above it passes the rough test, but the exact bounds
    // end at y = 0.1 and the entry waits. Its worked-out shape is kept until the next move.
    if (!apart(entry) && !entry.exact) WorkOut(entry);
    if (apart(entry)) {
      ++i;
      continue;
    }
    // Entries that get here are exact, so the pending shape is current. It lives on the collider,
    // which is fetched first because dropping overwrites the entry.
    Collider& collider = *entry.collider;
    DropOutdated(collider);  // moves the last entry to i
    // Place stands on the left of the || so that it runs even when an earlier collider has already
    // moved.
    moved = Place(collider, collider.pending_) || moved;
  }
  // Once for the whole batch, not per collider.
  if (moved) library_->queries.Rebalance();
}

void PhysicsWorld::Estimate(OutdatedCollider& entry) {
  const Transform& transform = *entry.transform;
  // A top-level object tells of every move of its own (see TransformWatch), and its local
  // pose is its world pose. One below another tells of a move above only once its pose has
  // been read since, so it is read here.
  const bool topLevel = transform.parent() == nullptr;
  const glm::vec3 position = topLevel ? transform.localPosition() : transform.position();
  const glm::vec3 scale = topLevel ? transform.localScale() : transform.lossyScale();
  // At another scale the recorded reach says nothing about the size, so the full shape is
  // computed.
  if (scale != entry.reachScale) {
    WorkOut(entry);
    return;
  }
  entry.min = position - entry.reach;
  entry.max = position + entry.reach;
  entry.known = true;
  entry.exact = false;
}

void PhysicsWorld::WorkOut(OutdatedCollider& entry) {
  Collider& collider = *entry.collider;
  // The shape is kept along with its bounds, so placing the collider later in the same query does
  // not compute it again.
  collider.pending_ = collider.ComputeWorldShape();
  collider.pending_.Bounds(entry.min, entry.max);
  entry.known = true;
  entry.exact = true;
}

namespace {

// The farthest any point of the shape lies from `origin`, with room for rounding.
float ReachFrom(const glm::vec3& origin, const WorldShape& shape) {
  // Distance to the centre plus the shape's own extent is an upper bound in any direction: a
  // sphere of radius 1 centred 3 away reaches 4.
  float reach = glm::length(shape.center - origin);
  switch (shape.kind) {
    case ShapeKind::Sphere:
      reach += shape.radius;
      break;
    case ShapeKind::Capsule:
      // The point farthest from the origin lies at one of the caps, so the larger of the two end
      // distances replaces the sum begun above.
      reach =
          std::max(glm::length(shape.capStart() - origin), glm::length(shape.capEnd() - origin)) +
          shape.radius;
      break;
    case ShapeKind::Box:
      // Half the box's diagonal, whatever its rotation: half extents (1, 2, 2) add 3.
      reach += glm::length(shape.halfExtents);
      break;
  }
  // The relative part covers large values and the fixed part small ones; a reach of 100 grows by
  // about 0.0011.
  return reach * (1 + 1e-5f) + 1e-4f;
}

}  // namespace

void PhysicsWorld::RecordReach(Collider& collider, const WorldShape& shape) {
  const Transform& transform = collider.transform();
  // Measured from the object's position, not the shape's centre, because the estimates know only
  // the position.
  collider.reach_ = ReachFrom(transform.position(), shape);
  collider.reachScale_ = transform.lossyScale();
}

// Returns whether the queries were told of a move. Rebalancing is left to the caller, so a batch
// of colliders needs it only once.
bool PhysicsWorld::Place(Collider& collider, const WorldShape& shape) {
  RecordReach(collider, shape);
  if (!collider.object_->Place(shape)) return false;
  library_->queries.Moved(*collider.object_);
  return true;
}

// --- queries ------------------------------------------------------------------------------------

int PhysicsWorld::Overlap(const WorldShape& query, std::span<Collider*> results, LayerMask layers,
                          QueryTriggers triggers) {
  if (results.empty()) return 0;
  glm::vec3 min;
  glm::vec3 max;
  query.Bounds(min, max);
  // Must come before the library is asked, or colliders moved since the last query would be found
  // at their old places.
  SyncColliders(min, max, layers);
  return library_->queries.Overlap(query, results, layers, triggers);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                                LayerMask layers, QueryTriggers triggers) {
  // Written as a negation so that NaN is turned away along with negative radii; zero is allowed.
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
  // Negative half extents are mirrored, so (-1, 2, 3) is the same box as (1, 2, 3), and an
  // orientation that is not quite of unit length is corrected.
  return Overlap(WorldShape::Box(center, glm::abs(halfExtents), glm::normalize(orientation)),
                 results, layers, triggers);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask layers,
                               QueryTriggers triggers) {
  // One slot is enough, since only whether anything was written matters.
  Collider* found = nullptr;
  return OverlapSphere(center, radius, std::span<Collider*>(&found, 1), layers, triggers) > 0;
}

std::optional<CastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, LayerMask layers,
                                             QueryTriggers triggers) {
  // A ray is a sphere cast with radius 0.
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
  // Directions too short to normalise, and NaN in any of the three values, give no hit.
  if (!(length > 1e-6f) || !(maxDistance > 0) || !(radius >= 0)) return std::nullopt;
  const glm::vec3 unit = direction / length;
  // An unlimited distance must be cut before it is multiplied: infinity times a zero component of
  // the direction would be NaN.
  const float reach = std::min(maxDistance, kMaxCastDistance);
  const glm::vec3 end = origin + unit * reach;
  // The box around both end positions, widened by the radius. From the origin along (0, 0, 2) for
  // 10 with radius 1 it runs from (-1, -1, -1) to (1, 1, 11).
  SyncColliders(glm::min(origin, end) - radius, glm::max(origin, end) + radius, layers);
  return library_->queries.Cast(origin, unit, radius, reach, layers, triggers);
}

// --- rigid bodies -------------------------------------------------------------------------------

void PhysicsWorld::Register(RigidBody& body) {
  if (body.world_ == this) return;
  if (body.world_) body.world_->Unregister(body);
  if (!body.object_) body.object_ = std::make_unique<BodyObject>();
  BodyObject& object = *body.object_;
  const Transform& transform = body.transform();
  // The written pose is the one the simulation was last given or gave back; PrepareBodies compares
  // the transform with it to notice moves from outside.
  object.writtenPosition = transform.position();
  object.writtenRotation = transform.rotation();
  const btTransform pose = ToBullet(object.writtenPosition, object.writtenRotation);
  object.body.setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from this second pose, so leaving an old one here
  // would look like a sudden jump.
  object.body.setInterpolationWorldTransform(pose);
  body.world_ = this;
  body.registryIndex_ = bodies_.size();
  bodies_.push_back(&body);
  // Needs the world pointer set above, through which the body reads the gravity, and the written
  // pose. It also adds the body to the simulation.
  RebuildBodyShape(body);
  object.body.setLinearVelocity(ToBullet(body.velocity_));
  object.body.setAngularVelocity(ToBullet(body.angularVelocity_));
}

void PhysicsWorld::Unregister(RigidBody& body) {
  if (body.world_ != this) return;
  btRigidBody& simulated = body.object_->body;
  // Saved while the simulation still has them: once the world pointer is cleared, the body's
  // getters read these fields, and registering again starts from them.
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
  // Done while the body is out of the world, so that the new kinematic flag decides how it is
  // sorted when added.
  body.ApplyMassAndGravity();
  world.addRigidBody(&simulated);
}

void PhysicsWorld::OutdateBodyShapeOf(const Collider& collider) {
  // Colliders come and go with every unit that spawns and dies; most scenes have no bodies.
  if (bodies_.empty()) return;
  for (const auto& component : collider.sceneObject().components()) {
    auto* body = dynamic_cast<RigidBody*>(component.get());
    // Only marked here; several collider changes between two steps then cost a single rebuild.
    if (body && body->world_ == this) body->shapeOutdated_ = true;
  }
}

void PhysicsWorld::RebuildBodyShape(RigidBody& body) {
  const Collider* solid = nullptr;
  for (const auto& component : body.sceneObject().components()) {
    auto* collider = dynamic_cast<const Collider*>(component.get());
    // A collider with a world is a registered one. The first solid one in component order wins.
    if (collider && collider->world_ && !collider->isTrigger()) {
      solid = collider;
      break;
    }
  }
  BodyObject& object = *body.object_;
  btDiscreteDynamicsWorld& world = Dynamics().world();
  // The body leaves the world while its shape is replaced, and adding it again gives the library
  // bounds that fit the new shape.
  if (object.body.isInWorld()) world.removeRigidBody(&object.body);
  const WorldShape shape = solid ? solid->ComputeWorldShape() : WorldShape{};
  object.BuildShape(solid ? &shape : nullptr, object.writtenPosition, object.writtenRotation);
  object.body.setCollisionShape(&object.shape);
  // After the shape is built, since the inertia is calculated from it.
  body.ApplyMassAndGravity();
  world.addRigidBody(&object.body);
  body.shapeOutdated_ = false;
}

void PhysicsWorld::FixedStep() {
  if (bodies_.empty()) return;
  const float step = Time().fixedDeltaTime();
  // A step of zero or NaN leaves the bodies as they are.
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
    // Recorded before a possible rebuild, which builds the shape relative to this pose.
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
    // Dividing slows the body without ever reversing it, however large the drag: with drag 5 and a
    // step of 0.02, a speed of 10 becomes 10 / 1.1, about 9.09.
    simulated.setLinearVelocity(simulated.getLinearVelocity() / (1 + body->drag_ * step));
    btVector3 spin = simulated.getAngularVelocity() / (1 + body->angularDrag_ * step);
    const float maxSpin = std::max(0.0f, body->maxAngularVelocity_);
    // Shortens the spin but keeps its axis: a spin of 14 under a cap of 7 is halved. With a cap of
    // 0 a resting body fails the strict comparison, so there is no division by a zero length.
    if (spin.length2() > maxSpin * maxSpin) spin *= maxSpin / spin.length();
    simulated.setAngularVelocity(spin);
    Transform& transform = body->transform();
    const btTransform& pose = simulated.getWorldTransform();
    transform.SetPosition(ToGlm(pose.getOrigin()));
    transform.SetRotation(ToGlm(pose.getRotation()));
    // Read back from the transform rather than taken from the simulation's pose: conversion may
    // round, and the next exact comparison would take that for a move from outside.
    object.writtenPosition = transform.position();
    object.writtenRotation = transform.rotation();
  }
}

PhysicsWorld& Physics() {
  return Engine::Current().ServiceOrAdd<PhysicsWorld>();
}

}  // namespace engine
