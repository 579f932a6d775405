/*
 * Checks ray and sphere casts through the physics world against answers worked out by hand. The
 * fixture sets up four targets, and GoogleTest builds it anew for each test, so a test may add or
 * move objects without disturbing the others. Throughout, a radius of 0 selects Raycast and a
 * larger one SphereCast, which lets both share the same expectations.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::SphereCollider;

// The library's casts stop within a millimetre of the surface, and its closest-point
// directions are good to about a thousandth.
constexpr float kTolerance = 2e-3f;

// The tolerance applies to each component separately, so expected normals have to be given at unit
// length.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Targets far apart, one per direction from the origin.
struct PhysicsCastTest : ::testing::Test {
  // Members are constructed in declaration order, so the engine exists before engine::Physics() is
  // called for the reference below; keep this order.
  engine::Engine engine;
  engine::PhysicsWorld& physics = engine::Physics();

  PhysicsCastTest() {
    Place<SphereCollider>("ball", {0, 0, 10}).SetRadius(1);
    Place<BoxCollider>("crate", {10, 0, 0}).SetSize(glm::vec3(2));
    Place<CapsuleCollider>("post", {0, 0, -10}).SetHeight(3);  // radius 0.5, caps at y = +-1
    // Turned by 45 about y, the crate has a face square to the diagonal from the origin. That face
    // lies 1 from the centre, at 30 - kDiagonal on both x and z.
    auto& turned = Place<BoxCollider>("turned crate", {30, 0, 30});
    turned.SetSize(glm::vec3(2));
    turned.transform().SetRotation(engine::EulerToQuat({0, 45, 0}));
  }

  // Returns the new component so that the caller can size it. The screen and the wall in later
  // tests keep the default size.
  template <class T>
  T& Place(const char* name, const glm::vec3& position) {
    auto& object = engine::CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
  }
};

// The distance is how far the ray's tip or the sphere's centre travels, while the point lies on
// the target's surface, so the two differ by the radius in a head-on sphere cast. The last three
// fields are not read when target is null.
struct CastCase {
  const char* name;
  glm::vec3 origin;
  glm::vec3 direction;
  float radius;  // 0: a ray
  float maxDistance;
  const char* target;  // null: nothing is hit
  float distance;
  glm::vec3 normal;
  glm::vec3 point;
};

constexpr float kFar = engine::PhysicsWorld::kUnlimited;
// The sine and cosine of 45 degrees, which is each component of a unit vector along the xz
// diagonal.
constexpr float kDiagonal = 0.70710678f;

// The direction (3, 0, 3) is deliberately not unit length: the start is 5 from the turned crate's
// centre and the face 1 from it, so 4 is expected in world units. For the box edge, 0.3 above it
// with radius 0.5 gives sqrt(0.25 - 0.09) = 0.4, hence 9 - 0.4 = 8.6 and the normal (-0.4, 0.3) /
// 0.5. The sphere starting at z = 8.7 reaches 9.2, already past the ball's surface at 9, so no hit
// is due.
const CastCase kCastCases[] = {
    {"ray to the sphere", {0, 0, 0}, {0, 0, 1}, 0, kFar, "ball", 9, {0, 0, -1}, {0, 0, 9}},
    {"ray to the box", {0, 0, 0}, {1, 0, 0}, 0, kFar, "crate", 9, {-1, 0, 0}, {9, 0, 0}},
    {"ray to the capsule side",
     {0, 0, 0},
     {0, 0, -1},
     0,
     kFar,
     "post",
     9.5f,
     {0, 0, 1},
     {0, 0, -9.5f}},
    {"ray down onto the capsule cap",
     {0, 5, -10},
     {0, -1, 0},
     0,
     kFar,
     "post",
     3.5f,
     {0, 1, 0},
     {0, 1.5f, -10}},
    {"ray to a turned box face",
     {30 - 5 * kDiagonal, 0, 30 - 5 * kDiagonal},
     {3, 0, 3},
     0,
     kFar,
     "turned crate",
     4,
     {-kDiagonal, 0, -kDiagonal},
     {30 - kDiagonal, 0, 30 - kDiagonal}},
    {"ray short of the sphere", {0, 0, 0}, {0, 0, 1}, 0, 8.9f, nullptr, 0, {}, {}},
    {"ray into empty space", {0, 0, 0}, {0, 1, 0}, 0, kFar, nullptr, 0, {}, {}},
    {"ray from inside the sphere", {0, 0, 10}, {0, 0, 1}, 0, kFar, nullptr, 0, {}, {}},
    {"ray without a direction", {0, 0, 0}, {0, 0, 0}, 0, kFar, nullptr, 0, {}, {}},
    {"sphere to the sphere", {0, 0, 0}, {0, 0, 1}, 0.5f, kFar, "ball", 8.5f, {0, 0, -1}, {0, 0, 9}},
    {"sphere to the box face",
     {0, 0, 0},
     {1, 0, 0},
     0.5f,
     kFar,
     "crate",
     8.5f,
     {-1, 0, 0},
     {9, 0, 0}},
    // The path runs 0.3 above the top edge: contact on the edge, 0.4 before it.
    {"sphere over the box edge",
     {0, 1.3f, 0},
     {1, 0, 0},
     0.5f,
     kFar,
     "crate",
     8.6f,
     {-0.8f, 0.6f, 0},
     {9, 1, 0}},
    {"sphere clearing the box", {0, 1.6f, 0}, {1, 0, 0}, 0.5f, kFar, nullptr, 0, {}, {}},
    // Centre path 0.8 beside the axis: the grown radius 1 is met 0.6 before the axis.
    {"sphere beside the capsule",
     {0.8f, 0, 0},
     {0, 0, -1},
     0.5f,
     kFar,
     "post",
     9.4f,
     {0.8f, 0, 0.6f},
     {0.4f, 0, -9.7f}},
    {"sphere starting on the sphere", {0, 0, 8.7f}, {0, 0, 1}, 0.5f, kFar, nullptr, 0, {}, {}},
    {"sphere short of the box", {0, 0, 0}, {1, 0, 0}, 0.5f, 8.4f, nullptr, 0, {}, {}},
};

TEST_F(PhysicsCastTest, CastsReportTheFirstTouchWithItsDistanceNormalAndPoint) {
  for (const CastCase& cast : kCastCases) {
    SCOPED_TRACE(cast.name);
    const auto hit =
        cast.radius > 0
            ? physics.SphereCast(cast.origin, cast.radius, cast.direction, cast.maxDistance)
            : physics.Raycast(cast.origin, cast.direction, cast.maxDistance);
    if (!cast.target) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    // ASSERT leaves the test here, because the lines below dereference the hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->sceneObject().name(), cast.target);
    EXPECT_NEAR(hit->distance, cast.distance, kTolerance);
    ExpectNear(hit->normal, cast.normal);
    ExpectNear(hit->point, cast.point);
  }
}

TEST_F(PhysicsCastTest, TheNearestColliderOnTheMaskIsTheOneHit) {
  auto& screen = Place<BoxCollider>("screen", {0, 0, 5});
  // The layer changes after the collider was added, so the casts must go by the object's current
  // layer.
  screen.sceneObject().SetLayer(4);
  for (const float radius : {0.0f, 0.3f}) {
    SCOPED_TRACE(radius);
    auto cast = [&](engine::LayerMask mask) {
      return radius > 0 ? physics.SphereCast({0, 0, 0}, radius, {0, 0, 1}, kFar, mask)
                        : physics.Raycast({0, 0, 0}, {0, 0, 1}, kFar, mask);
    };
    const auto nearest = cast(engine::kAllLayers);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->collider, &screen);
    // The mask has to drop the screen before the nearest hit is chosen; filtering only the winner
    // would report nothing instead of the ball behind it.
    const auto behind = cast(~engine::LayerBit(4));
    ASSERT_TRUE(behind.has_value());
    EXPECT_EQ(behind->collider->sceneObject().name(), "ball");
    EXPECT_FALSE(cast(engine::LayerBit(7)).has_value());
  }
}

TEST_F(PhysicsCastTest, ACastStartingInsideAColliderPassesOnToTheNextOne) {
  Place<BoxCollider>("wall", {10, 0, 5});  // its near face at z = 4.5
  struct Case {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    const char* target;
    float distance;  // of a ray; a sphere stops its radius sooner
  };
  // From the ball's centre at z = 10 to the post's near side at z = -9.5 is 19.5 for a ray, and
  // 19.2 for a sphere of radius 0.3.
  const Case cases[] = {
      {"out of the ball", {0, 0, 10}, {0, 0, -1}, "post", 19.5f},
      {"out of the crate", {10, 0, 0}, {0, 0, 1}, "wall", 4.5f},
  };
  for (const Case& c : cases) {
    for (const float radius : {0.0f, 0.3f}) {
      SCOPED_TRACE(std::string(c.name) + (radius > 0 ? ", sphere" : ", ray"));
      const auto hit = radius > 0 ? physics.SphereCast(c.origin, radius, c.direction)
                                  : physics.Raycast(c.origin, c.direction);
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->collider->sceneObject().name(), c.target);
      EXPECT_NEAR(hit->distance, c.distance - radius, kTolerance);
    }
  }
}

TEST_F(PhysicsCastTest, ATargetMovedThisFrameIsHitWhereItIsNow) {
  // Running a frame first gives the physics world a chance to take in the ball at its old place.
  // The cast then follows the move with no frame between, so a stale position would give 9 instead
  // of 20 - 1 = 19.
  engine.RunFrame(1.0 / 50);
  engine::SceneObject& ball = *engine.world().FindObject("ball");
  ball.transform().SetPosition({0, 0, 20});
  const auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 19, kTolerance);
}

}  // namespace
