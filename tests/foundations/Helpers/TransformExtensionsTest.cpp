/*
 * Children of a transform are cleared from either end, and single components of position and scale
 * are set one at a time. The fixture builds a parent with the children c0 to c4 and keeps engine
 * references to them. The names under the parent show what was detached, while the references show
 * what was destroyed, and these can happen at different moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "foundations/Helpers/TransformExtensions.h"

namespace {

namespace TransformExtensions = Tarn::Helpers::TransformExtensions;

struct TransformExtensionsTest : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject& parent = engine::CreateObject("list");
  std::vector<engine::Ref<engine::SceneObject>> children;

  // Also called directly by the table test to rebuild the five children, which is why that test
  // empties the vector first.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      children.emplace_back(&engine::CreateObject("c" + std::to_string(i), &parent.transform()));
    }
  }
  std::vector<std::string> ChildNames() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : parent.transform().children()) {
      names.push_back(child->sceneObject().name());
    }
    return names;
  }
};

TEST_F(TransformExtensionsTest, ClearChildrenRemovesFromTheChosenEndUntilTheCountIsLeft) {
  struct Case {
    int remaining;
    bool fromTop;
    std::vector<std::string> expected;
  };
  // A count at or above the five present removes nothing. Leaving 2 from the top removes c0, c1
  // and c2; from the bottom it removes c4, c3 and c2. A negative count acts like 0.
  const Case cases[] = {
      {5, false, {"c0", "c1", "c2", "c3", "c4"}},
      {7, true, {"c0", "c1", "c2", "c3", "c4"}},
      {2, true, {"c3", "c4"}},
      {2, false, {"c0", "c1"}},
      {0, false, {}},
      {-1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("remaining " + std::to_string(c.remaining) + (c.fromTop ? " from top" : ""));
    TransformExtensions::ClearChildren(parent.transform(), c.remaining, c.fromTop, true);
    EXPECT_EQ(ChildNames(), c.expected);
    // Removes what the case left over, or the next case would start with old and new children
    // mixed.
    TransformExtensions::ClearChildren(parent.transform(), 0, false, true);
    children.clear();
    SetUp();
  }
}

TEST_F(TransformExtensionsTest, ClearChildrenDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
  TransformExtensions::ClearChildren(parent.transform(), 3, true, false);
  EXPECT_EQ(parent.transform().childCount(), 3);
  // c0 and c1 have already lost their parent but still exist; the frame that follows frees them.
  EXPECT_TRUE(children[0] && children[1]);
  EXPECT_EQ(children[0]->transform().parent(), nullptr);
  engine.RunFrame(1.0 / 60);
  EXPECT_FALSE(children[0] || children[1]);
  EXPECT_TRUE(children[2]);
}

TEST_F(TransformExtensionsTest, ClearChildrenImmediateDestroysAtOnce) {
  TransformExtensions::ClearChildren(parent.transform(), 4, false, true);
  EXPECT_FALSE(children[4]);
  EXPECT_TRUE(children[3]);
}

TEST_F(TransformExtensionsTest, AxisSettersReplaceOneComponentAndKeepTheOthers) {
  // With the parent at x 10 and scaled by 2, world x is 10 + 2 * local x, so a setter that mixed
  // up world and local space would give a different result.
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  engine::Transform& child = children[0]->transform();
  child.SetLocalPosition({1, 2, 3});
  child.SetLocalScale({1, 2, 3});

  TransformExtensions::SetPosX(child, 4);  // world: local x becomes (4 - 10) / 2
  EXPECT_NEAR(child.position().x, 4, 1e-5f);
  EXPECT_EQ(child.localPosition(), glm::vec3(-3, 2, 3));
  // The parent's y and z are 0, so only its scale counts: world z 8 becomes local z 4.
  TransformExtensions::SetPosY(child, 0);
  TransformExtensions::SetPosZ(child, 8);
  EXPECT_EQ(child.localPosition(), glm::vec3(-3, 0, 4));

  TransformExtensions::SetLocalPosX(child, 7);
  TransformExtensions::SetLocalPosY(child, 8);
  TransformExtensions::SetLocalPosZ(child, 9);
  EXPECT_EQ(child.localPosition(), glm::vec3(7, 8, 9));

  TransformExtensions::SetScaleX(child, 5);
  EXPECT_EQ(child.localScale(), glm::vec3(5, 2, 3));
  TransformExtensions::SetScaleY(child, 6);
  TransformExtensions::SetScaleZ(child, 7);
  EXPECT_EQ(child.localScale(), glm::vec3(5, 6, 7));
}

}  // namespace
