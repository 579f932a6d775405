/*
 * Checks the transform tree: how local poses combine into world poses, how reparenting, rotation
 * and sibling order behave, and how cached poses and watches react to changes above. The fixture
 * gives its tests a parent and a child of it, and tests add further objects where they need deeper
 * or separate trees. Angles are in degrees. The watch test and the cache test run tables of steps
 * that build on one another, so a row's expectation holds only after the rows before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Engine.h"

namespace {

void ExpectComponentsNear(const glm::vec3& actual, const glm::vec3& expected,
                          float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct TransformTest : ::testing::Test {
  engine::Engine engine;
  engine::Transform& parent = engine::CreateObject("parent").transform();
  engine::Transform& child = engine::CreateObject("child", &parent).transform();
};

TEST_F(TransformTest, ChildPositionsComposeWithTheParentsPose) {
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale(glm::vec3(2));
  child.SetLocalPosition({0, 0, 1});  // one unit ahead of the parent
  // The parent's yaw of 90 turns local +z to world +x and its scale doubles it: 10 + 2 * 1 = 12.
  ExpectComponentsNear(child.position(), {12, 0, 0});
  child.SetPosition({10, 0, -4});
  // The offset from the parent is (0, 0, -4), and 4 divided by the scale 2 is 2.
  ExpectComponentsNear(child.localPosition(), {2, 0, 0});  // its local x points to world -z
  ExpectComponentsNear(child.lossyScale(), glm::vec3(2));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedOtherwise) {
  parent.SetLocalPosition({5, 0, 5});
  auto& other = engine::CreateObject("other").transform();
  other.SetPosition({1, 2, 3});
  // Keeping world (1, 2, 3) under a parent at (5, 0, 5) makes the local position (-4, 2, -2); the
  // call with false below keeps that local value, which at the root is the world one.
  other.SetParent(&parent);
  ExpectComponentsNear(other.position(), {1, 2, 3});
  other.SetParent(nullptr, false);
  ExpectComponentsNear(other.position(), {-4, 2, -2});
  child.SetParent(&child);  // refused: no object hangs below itself
  EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, AxesTurnTheWayTheGroundPlaneExpects) {
  const struct {
    glm::vec3 euler;
    glm::vec3 forward;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},  // yaw right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},  // pitch down
  };
  for (const auto& c : cases) {
    parent.SetEulerAngles(c.euler);
    ExpectComponentsNear(parent.forward(), c.forward);
  }
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  const glm::vec3 angles[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {80, 10, 5}};
  for (const glm::vec3& a : angles) {
    const glm::quat q = engine::EulerToQuat(a);
    const glm::quat back = engine::EulerToQuat(engine::QuatToEuler(q));
    // Compares rotations, not angles, since one rotation has many angle triples: 350 and -10 are
    // the same pitch. The absolute value is needed because q and -q are the same rotation, with a
    // dot product of -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
}

TEST_F(TransformTest, LookAtAndRotateAboutOwnAxes) {
  parent.SetPosition({0, 0, 0});
  parent.LookAt({5, 0, 5});
  ExpectComponentsNear(parent.forward(), glm::normalize(glm::vec3(1, 0, 1)));
  parent.SetRotation(glm::quat(1, 0, 0, 0));
  parent.Rotate({0, 90, 0});
  parent.Rotate({-90, 0, 0});  // about its own (turned) x axis: now looks up
  // After the yaw its own x axis is world -z. About the fixed world x axis the second turn would
  // leave forward at (1, 0, 0).
  ExpectComponentsNear(parent.forward(), {0, 1, 0});
  ExpectComponentsNear(parent.right(), {0, 0, -1});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  auto& second = engine::CreateObject("second", &parent).transform();
  EXPECT_EQ(parent.childCount(), 2);
  second.SetSiblingIndex(0);
  EXPECT_EQ(&parent.GetChild(0), &second);
  EXPECT_EQ(child.GetSiblingIndex(), 1);
}

struct CountingWatch : engine::TransformWatch {
  int told = 0;
  void WorldPoseOutdated() override { ++told; }
};

// A watch hears of every change of its own transform, and of a change above once until
// someone reads the pose: a reader that copies the pose is never left with a stale copy.
TEST_F(TransformTest, AWatchIsToldOfOwnChangesAndOfChangesAboveUntilThePoseIsRead) {
  engine::Transform& grandchild = engine::CreateObject("grandchild", &child).transform();
  auto& sibling = engine::CreateObject("sibling", &parent);
  CountingWatch watch;
  grandchild.AddWatch(watch);
  (void)grandchild.position();
  struct Step {
    const char* name;
    std::function<void()> apply;
    int told;
  };
  // told counts calls within one row. An own change tells even without a read in between; a change
  // above tells only if the pose was read since it was last outdated, so the third row expects 0
  // and the fourth 1.
  const Step steps[] = {
      {"own move",
       [&] {
         grandchild.SetLocalPosition({1, 0, 0});
       },
       1},
      {"second move before a read",
       [&] {
         grandchild.SetLocalPosition({2, 0, 0});
       },
       1},
      {"parent moved before a read",
       [&] {
         parent.SetPosition({0, 1, 0});
       },
       0},
      {"read, then the parent moved",
       [&] {
         (void)grandchild.position();
         parent.SetPosition({0, 2, 0});
       },
       1},
      {"read, then the middle one scaled",
       [&] {
         (void)grandchild.rotation();
         child.SetLocalScale(glm::vec3(2));
       },
       1},
      {"parent read, not the watched one, then the parent turned",
       [&] {
         (void)parent.position();
         // Reading the parent does not refresh the grandchild, which is still outdated from the
         // scaling in the row before, so there is nothing new to tell.
         parent.SetLocalEulerAngles({0, 30, 0});
       },
       0},
      {"read, then a sibling moved",
       [&] {
         (void)grandchild.position();
         sibling.transform().SetPosition({5, 0, 0});
       },
       0},
      {"reparented", [&] { grandchild.SetParent(&sibling.transform(), false); }, 1},
      {"read, then the new parent moved",
       [&] {
         (void)grandchild.position();
         sibling.transform().SetPosition({6, 0, 0});
       },
       1},
      {"read, then the old parent moved",
       [&] {
         (void)grandchild.position();
         // After the reparenting the chain above is sibling, then parent; child is no longer in
         // it.
         child.SetPosition({0, 3, 0});
       },
       0},
      {"watch removed, then moved",
       [&] {
         (void)grandchild.position();
         grandchild.RemoveWatch(watch);
         grandchild.SetLocalPosition({3, 0, 0});
       },
       0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    watch.told = 0;
    step.apply();
    EXPECT_EQ(watch.told, step.told);
  }
  // A watch that goes first is never called again (the sanitizer build would catch it).
  {
    CountingWatch shortLived;
    grandchild.AddWatch(shortLived);
    EXPECT_EQ(shortLived.watched(), &grandchild);
  }
  // shortLived is gone without a RemoveWatch, so its own end has to take it off the grandchild, or
  // this move would call into a dead object.
  grandchild.SetLocalPosition({4, 0, 0});
}

// World poses and activity are cached; each change above an object must reach it.
TEST_F(TransformTest, CachedWorldPosesAndActivityFollowEveryChangeAbove) {
  auto& top = engine::CreateObject("top");
  auto& middle = engine::CreateObject("middle", &top.transform());
  auto& leaf = engine::CreateObject("leaf", &middle.transform());
  auto& elsewhere = engine::CreateObject("elsewhere");
  elsewhere.transform().SetPosition({0, 0, 10});
  leaf.transform().SetLocalPosition({1, 0, 0});
  struct Step {
    const char* name;
    std::function<void()> apply;
    glm::vec3 position;
    bool active;
  };
  // The leaf starts at x 1; top lifts it to y 2; the yaw turns x 1 into z -1; scale 3 makes that
  // -3. Under elsewhere at z 10 its local z becomes -13, so moving elsewhere to z 20 gives 7.
  const Step steps[] = {
      {"as built", [] {}, {1, 0, 0}, true},
      {"top moved",
       [&] {
         top.transform().SetPosition({0, 2, 0});
       },
       {1, 2, 0},
       true},
      {"middle turned",
       [&] {
         middle.transform().SetLocalEulerAngles({0, 90, 0});
       },
       {0, 2, -1},
       true},
      {"top scaled", [&] { top.transform().SetLocalScale(glm::vec3(3)); }, {0, 2, -3}, true},
      {"top hidden", [&] { top.SetActive(false); }, {0, 2, -3}, false},
      {"leaf hidden and top shown",
       [&] {
         // The leaf's own switch is off before top comes back, so showing top must not show the
         // leaf.
         leaf.SetActive(false);
         top.SetActive(true);
       },
       {0, 2, -3},
       false},
      {"leaf shown", [&] { leaf.SetActive(true); }, {0, 2, -3}, true},
      {"elsewhere hidden", [&] { elsewhere.SetActive(false); }, {0, 2, -3}, true},
      {"leaf moved under the hidden one, keeping its world pose",
       [&] { leaf.transform().SetParent(&elsewhere.transform(), true); },
       {0, 2, -3},
       false},
      {"its new parent moved and shown",
       [&] {
         // Moved while still hidden: the pose has to follow even when the object is inactive.
         elsewhere.transform().SetPosition({0, 0, 20});
         elsewhere.SetActive(true);
       },
       {0, 2, 7},
       true},
      {"back under the middle one, keeping its world pose",
       [&] { leaf.transform().SetParent(&middle.transform(), true); },
       {0, 2, 7},
       true},
      {"and following it again",
       [&] {
         top.transform().SetPosition({0, 4, 0});
       },
       {0, 4, 7},
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply();
    // This read after each step fills the cache again, so the next change meets a filled one and
    // has to outdate it.
    const glm::vec3 position = leaf.transform().position();
    EXPECT_NEAR(glm::distance(position, step.position), 0.0f, 1e-4f)
        << position.x << " " << position.y << " " << position.z;
    EXPECT_EQ(leaf.activeInHierarchy(), step.active);
  }
}

// The navigation writes both at once; what it leaves must be what the two calls leave.
TEST_F(TransformTest, SettingPositionAndRotationTogetherMatchesSettingThemInTurn) {
  parent.SetLocalPosition({3, 1, -2});
  parent.SetLocalEulerAngles({0, 35, 10});
  parent.SetLocalScale({2, 1, 0.5f});
  auto& apart = engine::CreateObject("apart", &parent).transform();
  auto& rootApart = engine::CreateObject("root apart").transform();
  auto& rootChild = engine::CreateObject("root child").transform();
  const glm::vec3 position(4, 0.5f, 7);
  const glm::quat rotation = engine::EulerToQuat({0, 120, 0}) * 1.5f;  // not of unit length
  // One pair hangs below the turned and unevenly scaled parent, where world values must be
  // converted to local ones; the other has no parent. Within a pair both start from the same pose.
  for (auto [together, inTurn] : {std::pair{&child, &apart}, std::pair{&rootChild, &rootApart}}) {
    together->SetPositionAndRotation(position, rotation);
    inTurn->SetPosition(position);
    inTurn->SetRotation(rotation);
    // Exact equality: the combined call must leave the same floats as the two calls, not merely
    // close ones.
    EXPECT_EQ(together->localPosition(), inTurn->localPosition());
    EXPECT_EQ(together->localRotation(), inTurn->localRotation());
    // Equal results could still be wrong alike, so the position is also held against the one asked
    // for.
    ExpectComponentsNear(together->position(), position);
  }
}

}  // namespace
