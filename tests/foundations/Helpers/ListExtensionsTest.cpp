/*
 * Membership is tested by identity and random picks are tested at their edges. The same reference
 * check is run over raw pointers, shared pointers, plain values and engine references, each time
 * with an equal but distinct object that must not match. The random pick is checked only where one
 * result is possible, so no seed is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundations/Helpers/ListExtensions.h"

namespace {

namespace ListExtensions = Tarn::Helpers::ListExtensions;

struct Card {
  std::string name;
  bool operator==(const Card&) const = default;
};

TEST(ListExtensionsTest, ContainsReferenceMatchesTheSameObjectNeverAnEqualOne) {
  Card fire{"fire"};
  Card otherFire{"fire"};
  const std::vector<Card*> pointers{&fire};
  EXPECT_TRUE(ListExtensions::ContainsReference(pointers, &fire));
  EXPECT_FALSE(ListExtensions::ContainsReference(pointers, &otherFire));

  const auto shared = std::make_shared<Card>(Card{"ice"});
  const std::vector<std::shared_ptr<Card>> owners{shared};
  EXPECT_TRUE(ListExtensions::ContainsReference(owners, shared));
  EXPECT_FALSE(ListExtensions::ContainsReference(owners, std::make_shared<Card>(Card{"ice"})));

  // The vector holds copies, so identity means the address of the element itself: values[1] is
  // found, while the local fire is not, although it equals both elements.
  const std::vector<Card> values{fire, otherFire};
  EXPECT_TRUE(ListExtensions::ContainsReference(values, values[1]));
  EXPECT_FALSE(ListExtensions::ContainsReference(values, fire));
}

TEST(ListExtensionsTest, ContainsReferenceComparesEngineReferencesByTheirObject) {
  engine::Engine engine;
  engine::SceneObject& first = engine::CreateObject("enemy");
  engine::SceneObject& second = engine::CreateObject("enemy");
  // Both objects are named "enemy", so only the object behind the reference can tell them apart.
  const std::vector<engine::Ref<engine::SceneObject>> targets{&first};
  EXPECT_TRUE(ListExtensions::ContainsReference(targets, engine::Ref<engine::SceneObject>(&first)));
  EXPECT_FALSE(
      ListExtensions::ContainsReference(targets, engine::Ref<engine::SceneObject>(&second)));
}

TEST(ListExtensionsTest, GetRandomElementOfAMissingOrEmptyListIsTheZeroValue) {
  const std::vector<Card*>* missing = nullptr;
  EXPECT_EQ(ListExtensions::GetRandomElement(missing), nullptr);
  EXPECT_EQ(ListExtensions::GetRandomElement(std::vector<int>{}), 0);
  // With 1 as both bounds the pick can only be the element at index 1, which is 6.
  EXPECT_EQ(ListExtensions::GetRandomElement(std::vector<int>{5, 6, 7}, 1, 1), 6);
}

}  // namespace
