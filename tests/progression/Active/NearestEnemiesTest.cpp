#include "progression/Active/NearestEnemies.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/progression/ActiveSkillTestScene.h"

namespace {

using ActiveSkillTest::Dummy;
using ActiveSkillTest::PlaceDummy;

class NearestEnemiesTest : public ActiveSkillTest::ActiveSkillSceneTest {};

TEST_F(NearestEnemiesTest, KeepsTheNearestInOrderAndEqualDistancesInOrderFound) {
  struct Case {
    const char* what;
    std::size_t length;
    // Ground distances of the enemies from the attack position, in the order found.
    std::vector<float> distances;
    // Which found enemies the list holds, front to back (-1: empty).
    std::vector<int> expected;
  } cases[] = {
      {"fewer enemies than entries", 4, {5, 2}, {1, 0, -1, -1}},
      {"more enemies than entries: the farthest fall off", 2, {6, 3, 9, 1}, {3, 1}},
      {"equal distances keep the earlier-found first", 3, {4, 2, 4, 2}, {1, 3, 0}},
      {"a farther enemy is not kept in a full list", 2, {1, 2, 3}, {0, 1}},
  };
  OpenWith(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Dummy*> found;
    for (std::size_t i = 0; i < c.distances.size(); ++i) {
      // Heights differ and must not count; directions differ too.
      const float angle = static_cast<float>(i) * 1.3f;
      found.push_back(&PlaceDummy({c.distances[i] * std::cos(angle), static_cast<float>(i),
                                   c.distances[i] * std::sin(angle)}));
    }
    Skills::NearestEnemies nearest(c.length);
    for (Dummy* enemy : found) nearest.Insert(enemy, glm::vec3(0.0f));
    ASSERT_EQ(nearest.entries().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const IDamageable* want =
          c.expected[i] < 0 ? nullptr : found[static_cast<std::size_t>(c.expected[i])];
      EXPECT_EQ(nearest.entries()[i], want) << "entry " << i;
    }
    // Projectiles past the number found fly without a target.
    const int count = static_cast<int>(c.distances.size());
    EXPECT_EQ(nearest.TargetOf(count, count), nullptr);
    for (Dummy* enemy : found) engine::Destroy(enemy->sceneObject());
    RunFrames(1);
  }
}

}  // namespace
