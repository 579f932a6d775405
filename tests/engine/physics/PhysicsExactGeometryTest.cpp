// The collision library's answers checked against exact geometry over many random placements:
// every kind of collider (capsules along each axis, turned and unevenly scaled objects) against
// every kind of query. Cases within a centimetre of the boundary are left out; the library
// decides those by its own tolerances.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/ExactShapes.h"

namespace {

using engine::WorldShape;

// A case counts as a hit only if it still hits with one side shrunk by this much, and as a miss
// only if it still misses with one side grown by it; cases that are neither are skipped.
constexpr float kUndecided = 0.01f;
constexpr int kTrials = 1000;

// The seed is fixed and a test starts with a new fixture, so the same build draws the same
// sequence on each run and a failing trial number can be reached again.
struct Random {
  std::mt19937 engine{20261223};

  float Between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(engine);
  }
  // The distribution includes both of its ends, hence `count - 1`: Below(3) gives 0, 1 or 2.
  // `count` must be at least 1.
  int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine); }
  glm::vec3 InBox(float half) {
    return {Between(-half, half), Between(-half, half), Between(-half, half)};
  }
  // Four independent normal draws favour no direction in four dimensions, so once normalised they
  // give evenly spread rotations. Uniform draws would crowd towards the corners of a cube.
  glm::quat Rotation() {
    std::normal_distribution<float> normal;
    return glm::normalize(
        glm::quat(normal(engine), normal(engine), normal(engine), normal(engine)));
  }
};

// A collider of a random kind near the origin, on a turned and unevenly scaled object.
engine::Collider& RandomCollider(Random& random) {
  auto& object = engine::CreateObject("random");
  object.transform().SetPosition(random.InBox(0.5f));
  object.transform().SetRotation(random.Rotation());
  object.transform().SetLocalScale(
      {random.Between(0.5f, 1.5f), random.Between(0.5f, 1.5f), random.Between(0.5f, 1.5f)});
  engine::Collider* collider = nullptr;
  switch (random.Below(3)) {
    case 0: {
      auto& sphere = object.AddComponent<engine::SphereCollider>();
      sphere.SetRadius(random.Between(0.1f, 1));
      collider = &sphere;
      break;
    }
    case 1: {
      auto& capsule = object.AddComponent<engine::CapsuleCollider>();
      capsule.SetRadius(random.Between(0.1f, 0.7f));
      // The height can come out below twice the radius, 0.2 against 1.4 for instance, which leaves
      // no room for a straight part between the caps.
      capsule.SetHeight(random.Between(0.2f, 3));
      // The draw is used directly as the enum's value, so the directions have to stay numbered 0
      // to 2.
      capsule.SetDirection(static_cast<engine::CapsuleDirection>(random.Below(3)));
      collider = &capsule;
      break;
    }
    default: {
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.SetSize(
          glm::vec3(random.Between(0.1f, 2), random.Between(0.1f, 2), random.Between(0.1f, 2)));
      collider = &box;
      break;
    }
  }
  // Off the object's own origin, so that turning and scaling the object also move the shape.
  collider->SetCenter(random.InBox(0.3f));
  return *collider;
}

WorldShape RandomQuery(Random& random) {
  const glm::vec3 center = random.InBox(1.2f);
  switch (random.Below(3)) {
    case 0:
      return WorldShape::Sphere(center, random.Between(0, 1.2f));
    case 1: {
      const glm::vec3 half = random.InBox(1);
      return WorldShape::Capsule(center - half, center + half, random.Between(0, 0.8f));
    }
    default:
      // InBox gives signed numbers, while half extents have to be zero or more.
      return WorldShape::Box(center, glm::abs(random.InBox(1.2f)), random.Rotation());
  }
}

// The shape made bigger or smaller by `change` all round.
WorldShape Resized(WorldShape shape, float change) {
  // Clamped at zero, so a sphere of radius 0.004 shrunk by 0.01 becomes a point and not a sphere
  // of negative radius.
  shape.radius = std::max(0.0f, shape.radius + change);
  if (shape.kind == engine::ShapeKind::Box) {
    shape.halfExtents = glm::max(shape.halfExtents + change, glm::vec3(0.0f));
  }
  return shape;
}

// In the box's own frame, an axis is counted when the point lies within a centimetre of its face
// or past it. One such axis means a face, two an edge, three a corner. With half extents of 0.5,
// local (0.5, 0.2, 0) counts 1 and gives false; (0.5, 0.495, 0) counts 2 and gives true.
bool NearBoxEdge(const WorldShape& shape, const glm::vec3& point) {
  if (shape.kind != engine::ShapeKind::Box) return false;
  const glm::vec3 local = glm::conjugate(shape.rotation) * (point - shape.center);
  int nearFaces = 0;
  for (int i = 0; i < 3; ++i) nearFaces += std::abs(local[i]) > shape.halfExtents[i] - kUndecided;
  return nearFaces > 1;
}

int Overlaps(engine::PhysicsWorld& physics, const WorldShape& query) {
  // Room for two although one is expected, so a second collider still in the world would show as a
  // count of 2.
  std::array<engine::Collider*, 2> buffer{};
  switch (query.kind) {
    case engine::ShapeKind::Sphere:
      return physics.OverlapSphere(query.center, query.radius, buffer);
    case engine::ShapeKind::Capsule:
      return physics.OverlapCapsule(query.capStart(), query.capEnd(), query.radius, buffer);
    case engine::ShapeKind::Box:
      break;
  }
  return physics.OverlapBox(query.center, query.halfExtents, query.rotation, buffer);
}

struct PhysicsExactGeometryTest : ::testing::Test {
  engine::Engine engine;
  // Members are built in the order they are declared, so the engine is up before its world is
  // asked for.
  engine::PhysicsWorld& physics = engine::Physics();
  Random random;
};

TEST_F(PhysicsExactGeometryTest, OverlapsAgreeWithExactGeometry) {
  int hits = 0;
  int misses = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    engine::Collider& collider = RandomCollider(random);
    const WorldShape shape = collider.ComputeWorldShape();
    for (int i = 0; i < 4; ++i) {
      const WorldShape query = RandomQuery(random);
      if (exact::ShapesOverlap(shape, Resized(query, -kUndecided))) {
        EXPECT_EQ(Overlaps(physics, query), 1)
            << "kinds " << static_cast<int>(shape.kind) << "/" << static_cast<int>(query.kind);
        ++hits;
      } else if (!exact::ShapesOverlap(shape, Resized(query, kUndecided))) {
        EXPECT_EQ(Overlaps(physics, query), 0)
            << "kinds " << static_cast<int>(shape.kind) << "/" << static_cast<int>(query.kind);
        ++misses;
      }
    }
    // Gone before the next trial, because the expected counts of 1 and 0 hold only for a world
    // with a single collider.
    engine::DestroyImmediate(collider.sceneObject());
  }
  // Both answers well represented, and few cases left undecided.
  EXPECT_GT(hits, kTrials);
  EXPECT_GT(misses, kTrials);
  // Of the 4000 pairs, more than 3600 must have been decided one way or the other.
  EXPECT_GT(hits + misses, kTrials * 4 * 9 / 10);
}

TEST_F(PhysicsExactGeometryTest, CastsAgreeWithExactGeometry) {
  int hits = 0;
  int misses = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    engine::Collider& collider = RandomCollider(random);
    const WorldShape shape = collider.ComputeWorldShape();
    for (int i = 0; i < 4; ++i) {
      // Eight units out is beyond the reach of the largest collider plus the widest cast, so the
      // cast starts in the open.
      const glm::vec3 origin = glm::normalize(random.InBox(1)) * 8.0f;
      const glm::vec3 direction = glm::normalize(random.InBox(1.2f) - origin);
      // About half the casts are rays. Spheres start at 0.05, which leaves a radius of zero free
      // to mean a ray.
      const float radius = random.Below(2) == 0 ? 0 : random.Between(0.05f, 0.8f);
      const auto hit = radius > 0 ? physics.SphereCast(origin, radius, direction)
                                  : physics.Raycast(origin, direction);
      const float far = engine::PhysicsWorld::kMaxCastDistance;
      const auto entry = exact::CastAgainst(shape, origin, direction, radius, far);
      if (!exact::CastAgainst(shape, origin, direction, radius + kUndecided, far)) {
        EXPECT_FALSE(hit.has_value());
        ++misses;
      } else if (entry && glm::dot(entry->normal, direction) < -0.25f &&
                 exact::CastAgainst(Resized(shape, -kUndecided), origin, direction, radius, far)) {
        // Head-on enough that the library's stopping distance, a millimetre short of the
        // surface, stays a few millimetres along the path.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, &collider);
        // The angle limit above bounds the error: a millimetre off the surface is at most 0.001 /
        // 0.25 = 0.004 along the path, inside this tolerance of 0.005.
        EXPECT_NEAR(hit->distance, entry->distance, 5e-3f);
        // The exact distance leads to the centre of the sphere; going back along the normal by the
        // radius gives the point of contact. For a ray the last term is zero.
        const glm::vec3 point = origin + direction * entry->distance - entry->normal * radius;
        EXPECT_LT(glm::length(hit->point - point), 1e-2f);
        // Within that millimetre of a box edge the library sees the edge's rounding.
        if (!NearBoxEdge(shape, point)) {
          // A cosine of 0.999 allows about 2.6 degrees between the two normals.
          EXPECT_GT(glm::dot(hit->normal, entry->normal), 0.999f);
        }
        ++hits;
      }
    }
    engine::DestroyImmediate(collider.sceneObject());
  }
  EXPECT_GT(hits, kTrials);
  EXPECT_GT(misses, kTrials / 2);
}

}  // namespace
