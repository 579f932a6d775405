/*
 * Checks overlap and cast queries against colliders placed by hand, where the right answer can be
 * worked out on paper. A table first tries pairs of shapes just inside and just outside each
 * other's reach, with a new engine for each row. The remaining tests share a fixture that holds
 * one engine, its physics world and a result buffer. Most of them change a transform, layer,
 * parent or enabled state and then query at once, with no update call between, so the query itself
 * has to take the change into account. Others pin down the order of results, full buffers and
 * memory use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::CapsuleDirection;
using engine::Collider;
using engine::LayerBit;
using engine::SphereCollider;

// A turn of 90 takes +z to +x and +x to -z; the expected places in the tests below rest on that.
glm::quat Yaw(float degrees) {
  return engine::EulerToQuat({0, degrees, 0});
}

// Needs a live engine, since the object is created in it and belongs to it; the returned reference
// is good until that object is destroyed. `layer` is a layer's number, not a mask.
template <class T>
T& AddCollider(const glm::vec3& position, int layer = 0, const char* name = "target") {
  engine::SceneObject& object = engine::CreateObject(name);
  object.transform().SetPosition(position);
  object.SetLayer(layer);
  return object.AddComponent<T>();
}

// --- shapes against shapes ----------------------------------------------------------------------

struct OverlapCase {
  const char* name;
  // A function and not a collider, because the table is built before a test has started an engine.
  // The test calls it once the engine for its row is up.
  std::function<void()> placeCollider;
  std::function<int(engine::PhysicsWorld&, std::span<Collider*>)> query;
  bool found;
};

void UnitSphere() {
  // Two spheres of radius 1 meet at a centre distance of 2, so the rows try 1.9, 2, 2.001 and 2.1.
  // The box off the corner has its nearest edge at (0.8, 0.8), which is 1.13 away and so out of
  // reach.
  AddCollider<SphereCollider>({0, 0, 0}).SetRadius(1);
}

// Caps centred at y = -1 and y = 1, radius 0.5.
void UprightCapsule() {
  auto& capsule = AddCollider<CapsuleCollider>({0, 0, 0});
  // Radius and direction keep their defaults. The straight part ends at 3 / 2 - 0.5 = 1 and the
  // tips lie at y = -1.5 and 1.5, so a box of half size 0.3 reaches the cap from y 1.7 (bottom at
  // 1.4) but not from 1.9 (bottom at 1.6).
  capsule.SetHeight(3);
}

void LyingCapsule() {
  auto& capsule = AddCollider<CapsuleCollider>({0, 0, 0});
  capsule.SetHeight(3);
  // The tips are now at x = -1.5 and 1.5. A sphere of 0.5 at x 1.9 is 0.9 from the cap's centre
  // and touches; the same sphere 1.1 above the middle does not.
  capsule.SetDirection(CapsuleDirection::X);
}

// A 2 x 1 x 2 box turned 45 degrees about y: its faces are 1 away along the diagonals, its
// corners about 1.41 away along the axes.
void TurnedBox() {
  auto& box = AddCollider<BoxCollider>({0, 0, 0});
  box.SetSize({2, 1, 2});
  // The sphere rows at (0.92, 0.92) are 1.30 out along the diagonal, so 0.30 off the face: radius
  // 0.4 reaches it and 0.2 does not. The capsule rows at x 1.6 pass the corner at 1.6 - 1.41 =
  // 0.19, between their radii of 0.15 and 0.2.
  box.transform().SetRotation(Yaw(45));
}

// This and the two builders below make queries, not colliders. They capture by copy, because the
// returned function is run long after the arguments are gone.
auto Sphere(glm::vec3 center, float radius) {
  return [=](engine::PhysicsWorld& physics, std::span<Collider*> buffer) {
    return physics.OverlapSphere(center, radius, buffer);
  };
}

auto Capsule(glm::vec3 point0, glm::vec3 point1, float radius) {
  return [=](engine::PhysicsWorld& physics, std::span<Collider*> buffer) {
    return physics.OverlapCapsule(point0, point1, radius, buffer);
  };
}

auto Box(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  return [=](engine::PhysicsWorld& physics, std::span<Collider*> buffer) {
    return physics.OverlapBox(center, halfExtents, rotation, buffer);
  };
}

// Rows mostly come in pairs on either side of the point where the shapes meet. Exact touching
// counts as found and a gap of one millimetre does not. For the boxes turned alike, the centres
// are moved along a face normal, so they meet at 1 + 0.6 = 1.6: 1.5 and 1.6 are found, 1.601 and
// 1.7 are not.
const OverlapCase kOverlapCases[] = {
    {"sphere, sphere near", UnitSphere, Sphere({1.9f, 0, 0}, 1), true},
    {"sphere, sphere apart", UnitSphere, Sphere({2.1f, 0, 0}, 1), false},
    {"sphere, sphere touching", UnitSphere, Sphere({2, 0, 0}, 1), true},
    {"sphere, sphere a millimetre apart", UnitSphere, Sphere({2.001f, 0, 0}, 1), false},
    {"sphere, capsule passing close", UnitSphere, Capsule({-5, 1.5f, 0}, {5, 1.5f, 0}, 0.6f), true},
    {"sphere, capsule passing by", UnitSphere, Capsule({-5, 1.5f, 0}, {5, 1.5f, 0}, 0.4f), false},
    {"sphere, box beside", UnitSphere, Box({1.5f, 0, 0}, glm::vec3(0.6f)), true},
    {"sphere, box off its corner", UnitSphere, Box({1.2f, 1.2f, 0}, glm::vec3(0.4f)), false},
    {"upright capsule, sphere over its cap", UprightCapsule, Sphere({0, 1.9f, 0}, 0.5f), true},
    {"upright capsule, sphere above its cap", UprightCapsule, Sphere({0, 2.1f, 0}, 0.5f), false},
    {"upright capsule, sphere at its side", UprightCapsule, Sphere({0.9f, 0, 0}, 0.5f), true},
    {"upright capsule, sphere off its side", UprightCapsule, Sphere({1.1f, 0, 0}, 0.5f), false},
    {"upright capsule, crossing capsule", UprightCapsule,
     Capsule({-3, 0, 0.9f}, {3, 0, 0.9f}, 0.5f), true},
    {"upright capsule, capsule crossing behind", UprightCapsule,
     Capsule({-3, 0, 1.1f}, {3, 0, 1.1f}, 0.5f), false},
    {"upright capsule, box at its side", UprightCapsule, Box({0.9f, 0, 0}, {0.5f, 2, 0.5f}), true},
    {"upright capsule, box off its side", UprightCapsule, Box({1.2f, 0, 0}, {0.5f, 2, 0.5f}),
     false},
    {"upright capsule, box touching its side", UprightCapsule, Box({1, 0, 0}, {0.5f, 2, 0.5f}),
     true},
    {"upright capsule, box a millimetre off its side", UprightCapsule,
     Box({1.001f, 0, 0}, {0.5f, 2, 0.5f}), false},
    {"upright capsule, box on its cap", UprightCapsule, Box({0, 1.7f, 0}, glm::vec3(0.3f)), true},
    {"upright capsule, box above its cap", UprightCapsule, Box({0, 1.9f, 0}, glm::vec3(0.3f)),
     false},
    {"lying capsule, sphere at its end", LyingCapsule, Sphere({1.9f, 0, 0}, 0.5f), true},
    {"lying capsule, sphere above its middle", LyingCapsule, Sphere({0, 1.1f, 0}, 0.5f), false},
    {"turned box, sphere at a face", TurnedBox, Sphere({0.92f, 0, 0.92f}, 0.4f), true},
    {"turned box, sphere off a face", TurnedBox, Sphere({0.92f, 0, 0.92f}, 0.2f), false},
    {"turned box, box at a face", TurnedBox, Box({0.9f, 0, 0.9f}, glm::vec3(0.3f)), true},
    {"turned box, box off a face", TurnedBox, Box({1.2f, 0, 1.2f}, glm::vec3(0.3f)), false},
    {"turned box, box turned alike", TurnedBox,
     Box(Yaw(45) * glm::vec3(1.5f, 0, 0), glm::vec3(0.6f), Yaw(45)), true},
    {"turned box, box turned alike apart", TurnedBox,
     Box(Yaw(45) * glm::vec3(1.7f, 0, 0), glm::vec3(0.6f), Yaw(45)), false},
    {"turned box, box turned alike touching", TurnedBox,
     Box(Yaw(45) * glm::vec3(1.6f, 0, 0), glm::vec3(0.6f), Yaw(45)), true},
    {"turned box, box turned alike a millimetre apart", TurnedBox,
     Box(Yaw(45) * glm::vec3(1.601f, 0, 0), glm::vec3(0.6f), Yaw(45)), false},
    {"turned box, upright capsule at a face", TurnedBox,
     Capsule({1.2f, -3, 1.2f}, {1.2f, 3, 1.2f}, 0.75f), true},
    {"turned box, upright capsule off a face", TurnedBox,
     Capsule({1.2f, -3, 1.2f}, {1.2f, 3, 1.2f}, 0.5f), false},
    {"turned box, capsule past a corner", TurnedBox, Capsule({1.6f, 0, -2}, {1.6f, 0, 2}, 0.15f),
     false},
    {"turned box, capsule grazing a corner", TurnedBox, Capsule({1.6f, 0, -2}, {1.6f, 0, 2}, 0.2f),
     true},
};

TEST(PhysicsOverlapTest, EachShapeFindsEachShapeWhenTouchingAndNotWhenApart) {
  for (const OverlapCase& overlap : kOverlapCases) {
    SCOPED_TRACE(overlap.name);
    // Built anew for each row, so the collider of the row before is gone and the count can only be
    // 0 or 1.
    engine::Engine engine;
    overlap.placeCollider();
    std::array<Collider*, 4> buffer{};
    EXPECT_EQ(overlap.query(engine::Physics(), buffer), overlap.found ? 1 : 0);
  }
}

struct PhysicsQueryTest : ::testing::Test {
  engine::Engine engine;
  // Has to come after `engine`: members are built in the order declared, and the world belongs to
  // that engine.
  engine::PhysicsWorld& physics = engine::Physics();
  std::array<Collider*, 16> buffer{};

  // Writes into the shared `buffer`, so a test can look at buffer[0] afterwards, until the next
  // query that uses it. The count stops at 16, the size of the buffer.
  int FoundAt(const glm::vec3& center, float radius) {
    return physics.OverlapSphere(center, radius, buffer);
  }
};

TEST_F(PhysicsQueryTest, CollidersAreScaledAndOffsetWithTheirObject) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject&)> build;
    // Both points are asked about with a radius of 0, so they test the surface itself: each lies
    // 0.1 from it or a little more.
    glm::vec3 inside;
    glm::vec3 outside;
  };
  const Case cases[] = {
      {"sphere by its largest axis",
       [](engine::SceneObject& o) {
         // The y scale of 3 sets the radius for the whole sphere, 0.5 x 3 = 1.5, so x 1.4 is
         // inside although x itself is not scaled.
         o.transform().SetLocalScale({1, 3, 1});
         o.AddComponent<SphereCollider>();  // radius 0.5 x 3
       },
       {1.4f, 0, 0},
       {1.6f, 0, 0}},
      {"sphere centre offset by the scale",
       [](engine::SceneObject& o) {
         // The sphere spans y 1 to 3. Without scaling the offset y 2.9 would be missed, and
         // without the offset y -0.1 would be found.
         o.transform().SetLocalScale(glm::vec3(2));
         o.AddComponent<SphereCollider>().SetCenter({0, 1, 0});  // at y 2, radius 1
       },
       {0, 2.9f, 0},
       {0, -0.1f, 0}},
      {"capsule height along its axis",
       [](engine::SceneObject& o) {
         // Scaled along its axis the capsule grows in height but not in radius: the tips move out
         // to y = -2 and 2.
         o.transform().SetLocalScale({1, 2, 1});
         o.AddComponent<CapsuleCollider>();  // height 4, caps at y -1.5 and 1.5
       },
       {0, 1.9f, 0},
       {0, 2.1f, 0}},
      {"capsule radius by the wider cross axis",
       [](engine::SceneObject& o) {
         // The larger of the x and z scales gives the radius, 0.5 x 2 = 1, and it applies in x as
         // well.
         o.transform().SetLocalScale({1, 1, 2});
         o.AddComponent<CapsuleCollider>();  // radius 1
       },
       {0.9f, 0, 0},
       {1.1f, 0, 0}},
      {"box under a turned parent",
       [](engine::SceneObject& o) {
         auto& parent = engine::CreateObject("parent");
         parent.transform().SetRotation(Yaw(90));
         parent.transform().SetLocalScale({1, 1, 3});
         // With false the child keeps its local values and so takes on the parent's turn and
         // scale. The box then reaches 1.5 along world x and 0.5 along world z, which puts x 1.4
         // inside and z 0.6 outside.
         o.transform().SetParent(&parent.transform(), false);
         o.AddComponent<BoxCollider>();  // 1 x 1 x 3, the long side along world x
       },
       {1.4f, 0, 0},
       {0, 0, 0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's engine is still alive at this point, so the world is asked for again below
    // instead of using `physics`, which belongs to the other engine.
    engine::Engine local;
    auto& object = engine::CreateObject("target");
    c.build(object);
    engine::PhysicsWorld& world = engine::Physics();
    EXPECT_EQ(world.OverlapSphere(c.inside, 0, buffer), 1);
    EXPECT_EQ(world.OverlapSphere(c.outside, 0, buffer), 0);
  }
}

// --- what a query sees
// ----------------------------------------------------------------------------

TEST_F(PhysicsQueryTest, LayerMasksPickTheLayersOfTheSceneObjects) {
  // Three colliders in one spot, so that nothing but the mask decides how many are found.
  AddCollider<SphereCollider>({0, 0, 0}, 0);
  AddCollider<SphereCollider>({0, 0, 0}, 3);
  AddCollider<SphereCollider>({0, 0, 0}, 31);
  struct Case {
    engine::LayerMask mask;
    int found;
  };
  const Case cases[] = {{engine::kAllLayers, 3},
                        {LayerBit(3), 1},
                        {LayerBit(3) | LayerBit(31), 2},
                        {LayerBit(4), 0},
                        {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, buffer, c.mask), c.found);
    // The yes-or-no form has to agree with the count for the same mask, including mask 0, which
    // picks no layer.
    EXPECT_EQ(physics.CheckSphere({0, 0, 0}, 1, c.mask), c.found > 0);
  }
}

TEST_F(PhysicsQueryTest, ALayerChangeIsSeenByTheNextQuery) {
  auto& collider = AddCollider<SphereCollider>({0, 0, 0}, 2);
  // Asked before the change too, so that the later hit can only come from the new layer.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, buffer, LayerBit(5)), 0);
  collider.sceneObject().SetLayer(5);
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, buffer, LayerBit(5)), 1);
  // Moved, asked for on another layer, then given that layer.
  collider.transform().SetPosition({20, 0, 0});
  // The collider is already at x 20 but still on layer 5, so this query passes it by. Its move
  // must not be forgotten when the layer changes next.
  EXPECT_EQ(physics.OverlapSphere({20, 0, 0}, 1, buffer, LayerBit(6)), 0);
  collider.sceneObject().SetLayer(6);
  // The old place has to be empty on the new layer as well, before the new place is tried.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, buffer, LayerBit(6)), 0);
  EXPECT_EQ(physics.OverlapSphere({20, 0, 0}, 1, buffer, LayerBit(6)), 1);
}

// A query of other layers passes a moved collider by; the next query of its own layer, of any
// kind, still finds it only where it now stands.
TEST_F(PhysicsQueryTest, AMovedColliderPassedByAQueryOfOtherLayersIsFoundByItsOwn) {
  auto& mover = AddCollider<SphereCollider>({0, 0, 0}, 3);
  mover.SetRadius(0.5f);
  auto& wall = AddCollider<BoxCollider>({40, 0, 0}, 4, "wall");
  // Now inside the wall. Queries for layer 4 reach this spot without being allowed to report the
  // mover.
  mover.transform().SetPosition({40, 0, 0});
  std::array<Collider*, 4> found{};
  ASSERT_EQ(physics.OverlapSphere({40, 0, 0}, 0.1f, found, LayerBit(4)), 1);
  EXPECT_EQ(found[0], &wall);
  EXPECT_TRUE(physics.CheckSphere({40, 0, 0}, 0.1f, LayerBit(4)));
  struct Query {
    const char* kind;
    std::function<bool(const glm::vec3&)> finds;
  };
  const Query queries[] = {
      {"sphere",
       [&](const glm::vec3& at) {
         return physics.OverlapSphere(at, 0.1f, found, LayerBit(3)) == 1 && found[0] == &mover;
       }},
      {"ray",
       [&](const glm::vec3& at) {
         // Starts 10 above the place and runs 20 down, so it passes right through a collider
         // centred at `at`.
         return physics.Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20, LayerBit(3)).has_value();
       }},
  };
  for (const Query& query : queries) {
    SCOPED_TRACE(query.kind);
    // The old place comes first: a hit there would mean the move was lost when the query of the
    // other layer passed by.
    EXPECT_FALSE(query.finds({0, 0, 0}));
    EXPECT_TRUE(query.finds({40, 0, 0}));
    // There and back with a layer 4 query between, so the next kind of query again meets a mover
    // that has moved since its own layer was last asked for.
    mover.transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(physics.CheckSphere({40, 0, 0}, 0.1f, LayerBit(4)));
    mover.transform().SetPosition({40, 0, 0});
  }
}

TEST_F(PhysicsQueryTest, TriggersAreFoundUnlessLeftOut) {
  // A trigger and a solid in the same spot, so a query that leaves triggers out still has one
  // collider to find.
  AddCollider<SphereCollider>({0, 0, 0}).SetTrigger(true);
  AddCollider<BoxCollider>({0, 0, 0});
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, buffer), 2);
  const int solids = physics.OverlapSphere({0, 0, 0}, 1, buffer, engine::kAllLayers,
                                           engine::QueryTriggers::Ignore);
  ASSERT_EQ(solids, 1);
  EXPECT_FALSE(buffer[0]->isTrigger());
  // With triggers included either collider may be the one hit, as both fronts are at z -0.5; so
  // the test asks only for a hit.
  EXPECT_TRUE(physics.Raycast({0, 0, -5}, {0, 0, 1}).has_value());
  const auto solidHit = physics.Raycast({0, 0, -5}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited,
                                        engine::kAllLayers, engine::QueryTriggers::Ignore);
  ASSERT_TRUE(solidHit.has_value());
  EXPECT_FALSE(solidHit->collider->isTrigger());
}

TEST_F(PhysicsQueryTest, ResultsBeyondTheBufferAreDropped) {
  std::vector<Collider*> all;
  // The centres run from x 0 to 0.9, so a sphere of radius 1 at x 0.5 reaches all ten.
  for (int i = 0; i < 10; ++i) all.push_back(&AddCollider<SphereCollider>({i * 0.1f, 0, 0}));
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4}, size_t{10}, size_t{16}}) {
    SCOPED_TRACE(size);
    // Filled with null, so the check at the end can tell that slots past the count were left
    // alone.
    std::vector<Collider*> results(size, nullptr);
    const int count = physics.OverlapSphere({0.5f, 0, 0}, 1, results);
    // The count is what was written, not what was there: 0 for an empty buffer, 4 for one of four,
    // and 10 for one of sixteen.
    EXPECT_EQ(count, static_cast<int>(std::min<size_t>(size, 10)));
    // A set drops repeats, so equal sizes mean that no collider was listed twice.
    const std::set<Collider*> distinct(results.begin(), results.begin() + count);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(count));
    for (Collider* found : distinct) EXPECT_NE(std::find(all.begin(), all.end(), found), all.end());
    for (size_t i = static_cast<size_t>(count); i < size; ++i) EXPECT_EQ(results[i], nullptr);
  }
}

TEST_F(PhysicsQueryTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
  auto& parent = engine::CreateObject("parent");
  auto& child = engine::CreateObject("child", &parent.transform());
  auto& collider = child.AddComponent<SphereCollider>();
  struct Step {
    const char* name;
    std::function<void()> apply;
    bool found;
  };
  // Steps build on one another: what one turns off the next turns on again, so a miss comes from
  // that step alone. The destruction has to stay last, since `child` and `collider` are no longer
  // valid after it.
  const Step steps[] = {
      {"enabled", [] {}, true},
      {"component disabled", [&] { collider.SetEnabled(false); }, false},
      {"component enabled again", [&] { collider.SetEnabled(true); }, true},
      {"object inactive", [&] { child.SetActive(false); }, false},
      {"object active again", [&] { child.SetActive(true); }, true},
      {"parent inactive", [&] { parent.SetActive(false); }, false},
      {"parent active again", [&] { parent.SetActive(true); }, true},
      {"object destroyed", [&] { engine::DestroyImmediate(child); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply();
    EXPECT_EQ(FoundAt({0, 0, 0}, 1), step.found ? 1 : 0);
    EXPECT_EQ(physics.Raycast({0, 0, -5}, {0, 0, 1}).has_value(), step.found);
  }
  // Destroying the object must also take its collider out of the world, and not merely hide it
  // from queries.
  EXPECT_EQ(physics.colliderCount(), 0);
}

TEST_F(PhysicsQueryTest, AColliderMovedThisFrameIsFoundWhereItIsNow) {
  auto& collider = AddCollider<SphereCollider>({0, 0, 0});
  // Runs a frame first, so that the collider has settled. No frame follows the moves below, which
  // leaves it to the queries to notice them.
  engine.RunFrame(1.0 / 50);
  ASSERT_EQ(FoundAt({0, 0, 0}, 0.1f), 1);
  collider.transform().SetPosition({10, 0, 0});
  EXPECT_EQ(FoundAt({0, 0, 0}, 0.1f), 0);
  EXPECT_EQ(FoundAt({10, 0, 0}, 0.1f), 1);
  // Through a parent, and by a change of size.
  auto& parent = engine::CreateObject("parent");
  // With true the world position is kept, so the collider is still at x 10 and the parent's move
  // then carries it to (10, 0, 20).
  collider.transform().SetParent(&parent.transform(), true);
  parent.transform().SetPosition({0, 0, 20});
  EXPECT_EQ(FoundAt({10, 0, 20}, 0.1f), 1);
  static_cast<SphereCollider&>(collider).SetRadius(3);
  // A radius of 3 around x 10 reaches x 13, so 12.9 is inside only if the new size is already in
  // use.
  EXPECT_EQ(FoundAt({12.9f, 0, 20}, 0), 1);
  // The sphere now spans y 2 to 8, which leaves the object's own position outside its collider.
  collider.SetCenter({0, 5, 0});
  EXPECT_EQ(FoundAt({10, 5, 20}, 0), 1);
  EXPECT_EQ(FoundAt({10, 0, 20}, 0), 0);
}

// Colliders are placed again only when their own transform or one above it changed; every
// such change, however far up and however many come between two queries, must be seen.
TEST_F(PhysicsQueryTest, AColliderFollowsEveryMoveAboveItAndOnlyThat) {
  auto& top = engine::CreateObject("top");
  auto& middle = engine::CreateObject("middle", &top.transform());
  auto& other = engine::CreateObject("other");
  other.transform().SetPosition({0, 0, 50});
  auto& target = AddCollider<SphereCollider>({0, 0, 0});
  target.SetRadius(0.5f);
  // With false the local position of zero is kept, so the target sits exactly on `middle`, two
  // levels below `top`.
  target.transform().SetParent(&middle.transform(), false);
  // No step touches this one; it is checked after each step to show that moves elsewhere leave it
  // in place.
  auto& bystander = AddCollider<SphereCollider>({-20, 0, 0}, 0, "bystander");
  bystander.SetRadius(0.5f);
  struct Step {
    const char* name;
    std::function<void()> apply;
    glm::vec3 expected;
  };
  // Each place follows from the steps before it. With `top` at x 5 and `middle` at local z 3 the
  // target is at (5, 0, 3); turning `top` by 90 takes z to x, 5 + 3 = 8, and scaling by 2 gives 5
  // + 6 = 11. Under `other` its local position is still zero, so it stands at z 50.
  const Step steps[] = {
      {"at rest", [] {}, {0, 0, 0}},
      {"top moved",
       [&] {
         top.transform().SetPosition({5, 0, 0});
       },
       {5, 0, 0}},
      {"middle moved twice between queries",
       [&] {
         middle.transform().SetLocalPosition({0, 0, 1});
         // Only the last of the two positions may count, although no query ran after the first.
         middle.transform().SetLocalPosition({0, 0, 3});
       },
       {5, 0, 3}},
      {"top turned",
       [&] {
         top.transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
       },
       {8, 0, 0}},
      {"top scaled", [&] { top.transform().SetLocalScale(glm::vec3(2)); }, {11, 0, 0}},
      {"moved to another parent",
       [&] { target.transform().SetParent(&other.transform(), false); },
       {0, 0, 50}},
      {"the old parent moved",
       [&] {
         // The target has left this parent, so the move must not reach it any more.
         top.transform().SetPosition({30, 0, 0});
       },
       {0, 0, 50}},
      {"the new parent moved",
       [&] {
         other.transform().SetPosition({0, 0, -50});
       },
       {0, 0, -50}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply();
    std::array<Collider*, 4> found{};
    ASSERT_EQ(physics.OverlapSphere(step.expected, 0.1f, found), 1);
    EXPECT_EQ(found[0], &target);
    EXPECT_EQ(FoundAt({-20, 0, 0}, 0.1f), 1) << "the bystander stays where it is";
  }
}

// Every kind of query finds the collider at `place` and none finds it at `oldPlace`, which is
// asked first (a query elsewhere must not leave it behind).
void ExpectFoundOnlyAt(engine::PhysicsWorld& physics, const glm::vec3& place,
                       const glm::vec3& oldPlace) {
  std::array<Collider*, 4> found{};
  struct Query {
    const char* kind;
    std::function<bool(const glm::vec3&)> finds;
  };
  // Overlap queries must count exactly one collider, while casts only need a hit. The casts cover
  // y 10 down to -10 at the given x and z, so the two places must differ in x or z and not just in
  // height.
  const Query queries[] = {
      {"sphere", [&](const glm::vec3& at) { return physics.OverlapSphere(at, 0.05f, found) == 1; }},
      {"box",
       [&](const glm::vec3& at) {
         return physics.OverlapBox(at, glm::vec3(0.05f), Yaw(0), found) == 1;
       }},
      {"ray",
       [&](const glm::vec3& at) {
         return physics.Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20).has_value();
       }},
      {"sphere cast",
       [&](const glm::vec3& at) {
         return physics.SphereCast(at + glm::vec3(0, 10, 0), 0.05f, {0, -1, 0}, 20).has_value();
       }},
  };
  for (const Query& query : queries) {
    SCOPED_TRACE(query.kind);
    EXPECT_FALSE(query.finds(oldPlace));
    EXPECT_TRUE(query.finds(place));
  }
}

// A moved collider is placed again only once a query reaches where it now stands; until then
// no query may find it where it was, and none of its later moves may be lost. `place` and
// `oldPlace` lie just inside the far edge of the shape, where a short guess of its reach
// would miss it.
TEST_F(PhysicsQueryTest, AMovedColliderIsFoundWhereItStandsByEveryKindOfQuery) {
  auto& mover = AddCollider<SphereCollider>({0, 0, 0});
  mover.SetRadius(0.5f);
  // The shape sits 2 to the side of its object and its far edge is at x 2.5. Turning or scaling
  // the object therefore moves the shape too, and the places tested lie 0.05 inside that edge.
  mover.SetCenter({2, 0, 0});
  auto& parent = engine::CreateObject("parent");
  struct Step {
    const char* name;
    std::function<void()> apply;
    glm::vec3 place;
    glm::vec3 oldPlace;
  };
  // Steps add up. At position 40 the edge is at 42.5; turned by 180 it is at 40 - 2.5 = 37.5;
  // scaled by 3 at 40 - 7.5 = 32.5. The grown sphere still covers its former edge, so that step
  // names an empty place elsewhere as the old one.
  const Step steps[] = {
      {"moved far, a query elsewhere first",
       [&] {
         mover.transform().SetPosition({40, 0, 0});
         // Far from the collider's old and new place, so this query has no need to place it, and
         // the move is still waiting when the next one comes.
         EXPECT_EQ(FoundAt({-40, 0, 0}, 1), 0);
       },
       {42.45f, 0, 0},
       {2.45f, 0, 0}},
      {"turned about its position",
       [&] { mover.transform().SetRotation(Yaw(180)); },
       {37.55f, 0, 0},
       {42.45f, 0, 0}},
      {"scaled",
       [&] { mover.transform().SetLocalScale(glm::vec3(3)); },
       {32.55f, 0, 0},
       {37.55f, 0, 0}},
      {"moved on twice between queries",
       [&] {
         mover.transform().SetPosition({0, 0, 40});
         EXPECT_EQ(FoundAt({-40, 0, 0}, 1), 0);
         // The place at z 40 was never the target of a nearby query, yet the collider must not be
         // found there either.
         mover.transform().SetPosition({0, 0, 80});
       },
       {-7.45f, 0, 80},
       {-7.45f, 0, 40}},
      {"carried by a new parent",
       [&] {
         mover.transform().SetParent(&parent.transform(), true);
         // The mover kept its world position when it was attached, so its edge shifts by exactly
         // -30, from -7.5 to -37.5.
         parent.transform().SetPosition({-30, 0, 0});
       },
       {-37.45f, 0, 80},
       {-7.45f, 0, 80}},
      {"grown where it stands", [&] { mover.SetRadius(1); }, {-38.95f, 0, 80}, {-37.45f, 0, 0}},
      {"turned by its parent",
       [&] { parent.transform().SetRotation(Yaw(90)); },
       {50, 0, 8.95f},
       {-38.95f, 0, 80}},
      {"carried on by its parent, a query elsewhere first",
       [&] {
         parent.transform().SetPosition({-30, 0, 10});
         EXPECT_EQ(FoundAt({-40, 0, 0}, 1), 0);
         // The shape's centre is 6 beyond the parent in z and its radius is now 3, so the edge is
         // at 20 + 6 + 3 = 29. The old place belongs to the stop at z 10.
         parent.transform().SetPosition({-30, 0, 20});
       },
       {50, 0, 28.95f},
       {50, 0, 18.95f}},
      {"moved by itself below its parent, twice, a query elsewhere between",
       [&] {
         mover.transform().SetPosition(mover.transform().position() + glm::vec3(0, 0, 2));
         EXPECT_EQ(FoundAt({-40, 0, 0}, 1), 0);
         // Adds to the 2 from before: the edge goes from 29 by way of 31 to 39, and the old place
         // of 30.95 belongs to the stop between.
         mover.transform().SetPosition(mover.transform().position() + glm::vec3(0, 0, 8));
       },
       {50, 0, 38.95f},
       {50, 0, 30.95f}},
      {"let go by its parent where it stands, after a query elsewhere",
       [&] {
         mover.transform().SetParent(nullptr, true);
         EXPECT_EQ(FoundAt({-40, 0, 0}, 1), 0);
         // Must no longer carry the mover. The old place given for this step, (80, 0, 18.95), is
         // where the shape would be if it still followed its former parent by +30 in x and -20 in
         // z.
         parent.transform().SetPosition({0, 0, 0});
       },
       {50, 0, 38.95f},
       {80, 0, 18.95f}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply();
    ExpectFoundOnlyAt(physics, step.place, step.oldPlace);
  }
}

// Whatever order they moved in, and however the library's tree came out of it, queries list
// colliders in the order they were made, and a full buffer keeps the earliest made.
TEST_F(PhysicsQueryTest, QueriesListWhatTheyFindInTheOrderItWasMade) {
  std::vector<Collider*> made;
  for (int i = 0; i < 12; ++i) {
    // As 7 and 12 share no factor, the twelve colliders get twelve different places, 30 apart, in
    // an order along x unlike the one they were made in: 0, 210, 60 and so on.
    made.push_back(&AddCollider<SphereCollider>({static_cast<float>(i * 7 % 12) * 30, 0, 0}));
  }
  // Everything gathers in one spot, the last made first, with queries in between.
  for (size_t i = made.size(); i-- > 0;) {
    // The places differ by at most 0.1, so the query at the origin reaches every collider that has
    // arrived.
    made[i]->transform().SetPosition({0.05f * static_cast<float>(i % 3), 0, 0});
    // The count is not used; the query is there to have this collider placed before the next one
    // moves.
    FoundAt({0, 0, 0}, 0.5f);
  }
  for (const size_t size : {size_t{3}, size_t{12}}) {
    SCOPED_TRACE(size);
    std::vector<Collider*> found(size, nullptr);
    ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 0.5f, found), static_cast<int>(size));
    // With room for three these must be the first three made, although they were the last to
    // arrive.
    EXPECT_TRUE(std::equal(found.begin(), found.end(), made.begin()));
  }
  // Two in the same place across a cast's path: the earlier made.
  AddCollider<SphereCollider>({0, 0, 20}, 0, "later");
  // Made before "later" but moved to the spot after it, so the tie shows that the order of making
  // decides and not the order of arrival.
  auto& earlier = *made[5];
  earlier.transform().SetPosition({0, 0, 20});
  // Starts at z 10, past the colliders gathered around the origin, so only the two at z 20 are in
  // its path.
  const auto hit = physics.SphereCast({0, 0, 10}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &earlier);
}

// Empty on purpose: the test needs just a type to look for.
class Enemy : public engine::Component {};

TEST_F(PhysicsQueryTest, AComponentIsFoundOnTheHitObjectOrItsParents) {
  auto& root = engine::CreateObject("enemy");
  Enemy& enemy = root.AddComponent<Enemy>();
  // The inner call makes "body" under the root first and "limb" then hangs below it, so the search
  // has to climb two levels to reach the Enemy.
  auto& limb =
      engine::CreateObject("limb", &engine::CreateObject("body", &root.transform()).transform());
  limb.AddComponent<SphereCollider>();
  auto& prop = AddCollider<BoxCollider>({10, 0, 0});
  ASSERT_EQ(FoundAt({0, 0, 0}, 1), 1);
  EXPECT_EQ(buffer[0]->GetComponentInParent<Enemy>(), &enemy);
  const auto hit = physics.SphereCast({10, 0, -5}, 0.2f, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &prop);
  // Neither the prop nor anything above it has an Enemy, and the answer is then null.
  EXPECT_EQ(hit->collider->GetComponentInParent<Enemy>(), nullptr);
}

TEST_F(PhysicsQueryTest, QueriesAskTheLibraryForNoMemory) {
  for (int i = 0; i < 200; ++i) {
    // Twenty columns by ten rows, 1.5 apart: the remainder gives the column and the whole-number
    // division the row.
    AddCollider<CapsuleCollider>({(i % 20) * 1.5f, 0, (i / 20) * 1.5f});
  }
  // Uses each kind of query along a line across the grid and adds up the answers, so two runs can
  // be compared by one number.
  auto runQueries = [&] {
    int found = 0;
    for (int i = 0; i < 20; ++i) {
      const glm::vec3 at(i * 1.3f, 0, i * 0.7f);
      found += physics.OverlapSphere(at, 2, buffer);
      found += physics.OverlapCapsule(at, at + glm::vec3(3, 0, 0), 1, buffer);
      found += physics.OverlapBox(at, glm::vec3(2), Yaw(30), buffer);
      found += physics.CheckSphere(at, 1) ? 1 : 0;
      found += physics.Raycast(at + glm::vec3(0, 0, -40), {0, 0, 1}).has_value() ? 1 : 0;
      found += physics.SphereCast(at + glm::vec3(-40, 0, 0), 0.5f, {1, 0, 0}).has_value() ? 1 : 0;
    }
    return found;
  };
  // The first run may still place the new colliders and let the library claim what it needs. The
  // count is read only after that, so it covers the repeated queries alone.
  const int warmUp = runQueries();
  const auto before = engine::PhysicsWorld::LibraryAllocationCount();
  EXPECT_EQ(runQueries(), warmUp);
  EXPECT_EQ(engine::PhysicsWorld::LibraryAllocationCount(), before);
  // Without this the test would also pass if the queries found nothing and so had no work to do.
  EXPECT_GT(warmUp, 0);
}

}  // namespace
