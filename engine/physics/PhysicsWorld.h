#pragma once
// The physics backend: collision queries over the colliders in the scene, and the rigid bodies.
//
// Queries. Overlap queries write the colliders they find into the caller's buffer and return
// how many they wrote; what does not fit is dropped, so a query never allocates. Casts return
// the first hit. Every query takes a layer mask (bit 1 << layer; all layers by default) and
// finds trigger colliders too unless told to leave them out. Overlaps are listed in the order
// the colliders were made (a full buffer keeps the earliest made), and a cast that touches two
// colliders at the same distance reports the earlier made, so answers never depend on how the
// library's tree happens to be shaped. Before a query the colliders whose transform (or a
// parent) changed since they were placed are looked at: those whose shape now reaches into the
// query's bounds (and layers) are placed anew, so an object moved earlier in the frame is found
// where it is now, and the others wait (they cannot touch what the query covers) until a query
// comes their way. A cast passes through colliders it starts inside or touching: those are the
// overlap queries' to find.
//
// The collision library decides every answer. Shapes within a tenth of a millimetre touch, and
// touching counts as overlapping; boxes have their edges and corners rounded by a millimetre.
// A cast stops within about a millimetre of the surface it hits, further at grazing angles.
//
// Bodies. In each fixed step (after the fixed-step hooks) kinematic bodies and moved transforms
// are handed to the simulation, it advances by the clock's fixed-step length, and the dynamic
// bodies' poses are written back to their transforms. See RigidBody.h.
//
// Everything is headless: there is nothing to draw and no device to open.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineService.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;
class DynamicsWorld;
struct WorldShape;

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
// The mask bit of `layer`; none for a layer outside 0..31.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

enum class QueryTriggers { Include, Ignore };

struct CastHit {
  glm::vec3 point{0.0f};   // where the ray or the swept sphere touches the collider
  glm::vec3 normal{0.0f};  // the collider's outward surface normal there
  float distance = 0;      // travelled along the direction until the touch
  Collider* collider = nullptr;
};

class PhysicsWorld : public EngineService {
 public:
  // Casts without a maximum distance stop this far out.
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  static constexpr float kMaxCastDistance = 100000.0f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  int order() const override { return service_order::kPhysics; }

  int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                    LayerMask layers = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
  // The capsule whose caps are centred on `point0` and `point1`.
  int OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                     std::span<Collider*> results, LayerMask layers = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Include);
  int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                 const glm::quat& orientation, std::span<Collider*> results,
                 LayerMask layers = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
  // Whether any collider overlaps the sphere.
  bool CheckSphere(const glm::vec3& center, float radius, LayerMask layers = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Include);

  std::optional<CastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance = kUnlimited, LayerMask layers = kAllLayers,
                                 QueryTriggers triggers = QueryTriggers::Include);
  std::optional<CastHit> SphereCast(const glm::vec3& origin, float radius,
                                    const glm::vec3& direction, float maxDistance = kUnlimited,
                                    LayerMask layers = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Include);

  const glm::vec3& gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  // Memory blocks the collision library has asked for in this process so far; tests and
  // benchmarks read it around queries to see that they allocate nothing.
  static std::uint64_t LibraryAllocationCount();

  // Brings every collider up to date with its transform (each query does this itself, for
  // the colliders in its reach).
  void SyncColliders();

  void FixedStep() override;

  // Called by the components from their enabled / disabled hooks and setters.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // Unregister from a destructor: leaves without looking at the (dying) scene object.
  void Forget(Collider& collider);
  void ColliderChanged(Collider& collider);
  // The collider's transform, or one above it, changed: place it again before the next query.
  void Outdated(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  // Rebuilds a body in place after its kinematic flag, mass or gravity changed.
  void RefreshBody(RigidBody& body);

 private:
  struct Library;

  DynamicsWorld& Dynamics();
  // Places the outdated colliders of the layers whose shape reaches into the box.
  void SyncColliders(const glm::vec3& min, const glm::vec3& max, LayerMask layers);
  // Reads the entries' layers anew when an object's layer changed since they were noted.
  void RefreshOutdatedLayers();
  bool Place(Collider& collider, const WorldShape& shape);
  struct OutdatedCollider;
  // The entry's bounds: from the object's position and the collider's reach where that is
  // cheap and safe, from the shape as it stands otherwise.
  static void Estimate(OutdatedCollider& entry);
  static void WorkOut(OutdatedCollider& entry);
  // Estimate, from the transform's local pose only, as its change is being told.
  static void EstimateWhileChanging(OutdatedCollider& entry);
  static void RecordReach(Collider& collider, const WorldShape& shape);
  void DropOutdated(Collider& collider);
  void OutdateBodyShapeOf(const Collider& collider);
  void RebuildBodyShape(RigidBody& body);
  void PrepareBodies();
  void WriteBackBodies(float step);
  int Overlap(const WorldShape& query, std::span<Collider*> results, LayerMask layers,
              QueryTriggers triggers);
  std::optional<CastHit> Cast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                              float maxDistance, LayerMask layers, QueryTriggers triggers);

  std::unique_ptr<Library> library_;
  // Plain pointers, for the per-query loops: a component leaves in its disabled hook (and in
  // its destructor, should that ever come first), and the world lets go of all of them when it
  // goes first.
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  // A collider to place again, with bounds around its shape as it stands (once estimated).
  struct OutdatedCollider {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    // The collider's reach as last placed, and the world scale it holds for.
    glm::vec3 reachScale{0.0f};
    float reach = 0;
    LayerMask layer = 0;  // the object's layer bit: a query of other layers passes it by
    bool known = false;   // min and max hold the shape as it stands
    bool exact = false;   // they are its own bounds, and the collider's pending shape is it
  };
  // Kept small and flat: every query runs through it.
  std::vector<OutdatedCollider> outdated_;
  std::uint64_t layerChangesSeen_ = 0;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

// The current engine's physics world, added on first use.
PhysicsWorld& Physics();

}  // namespace engine
