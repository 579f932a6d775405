// A chest breaks on its first hit and spills the one pickup its table draws.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "enemies/ChestBehaviour.h"
#include "tests/enemies/EnemyTestScene.h"

namespace EnemyTest {
namespace {

using Enemy::ChestBehaviour;
using Enemy::ChestItem;

ChestItem Row(float chance, engine::TemplateOf<Currency3D> item = {}) {
  // Rows built without a template are enough for the draw tests, since ChooseItem answers with a
  // row index and spills nothing.
  ChestItem row;
  row.chance = chance;
  row.item = std::move(item);
  row.minAmount = 2;
  row.maxAmount = 5;
  return row;
}

TEST(ChestDraw, TheFirstRowWhoseRunningSumExceedsTheDrawSpills) {
  const std::vector<ChestItem> halves = {Row(0.5f), Row(0.5f)};
  const std::vector<ChestItem> short_ = {Row(0.2f), Row(0.3f)};
  struct Case {
    const std::vector<ChestItem>& items;
    float r;
    int row;
  };
  const std::vector<ChestItem> none;
  // The sum must be strictly greater than the draw. With two halves, 0.5 passes over row 0 and
  // takes row 1, and 1.0 takes nothing. A table adding up to 0.5 gives row 1 for 0.45 (0.2 is too
  // small, 0.2 + 0.3 is enough) and -1 from 0.5 upwards.
  const Case cases[] = {{halves, 0.0f, 0},  {halves, 0.49f, 0}, {halves, 0.5f, 1},
                        {halves, 0.99f, 1}, {halves, 1.0f, -1}, {short_, 0.6f, -1},
                        {short_, 0.5f, -1}, {short_, 0.45f, 1}, {none, 0.0f, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ChestBehaviour::ChooseItem(c.items, c.r), c.row) << "r = " << c.r;
  }
}

class ChestTest : public EnemySceneTest {
 protected:
  ChestBehaviour& MakeChest(std::vector<ChestItem> items) {
    engine::SceneObject& object = engine::CreateObject("chest");
    object.SetLayer(GameLayers::kChest);
    object.transform().SetPosition({4, 0, -2});
    auto& chest = object.AddComponent<ChestBehaviour>();
    chest.items = std::move(items);
    engine::SceneObject& fx = engine::CreateObject("openFX", &object.transform());
    auto& effect = fx.AddComponent<engine::ParticleEffect>();
    // Without these two settings the effect could be playing before the chest breaks, and
    // isPlaying would prove nothing.
    effect.playOnAwake = false;
    effect.looping = false;
    chest.openFX = &effect;
    return chest;
  }
};

TEST_F(ChestTest, AnyHitBreaksTheChestOnceAndSpillsOnePickupWithAnAmountInRange) {
  ChestBehaviour& chest = MakeChest({Row(1.0f, GemTemplate())});
  EXPECT_EQ(chest.ID(), -10);
  chest.GetStunned(1);
  chest.Freeze(1, 0.5f, 1);
  chest.GetKnockback({1, 0, 0}, 5);
  chest.Burn(1, 1);
  EXPECT_FALSE(chest.IsDead()) << "only a hit breaks it";
  // Taken before the hit, so the checks below do not depend on what the chest's own field holds
  // once it is broken.
  engine::ParticleEffect* effect = chest.openFX.get();
  // Zero damage is enough: being hit breaks the chest, whatever the amount.
  chest.TakeDamage(0, {});
  EXPECT_TRUE(chest.IsDead());
  EXPECT_FALSE(chest.sceneObject().activeSelf());
  EXPECT_TRUE(effect->isPlaying());
  // The effect has left the chest's hierarchy, so it can play on although the chest has been
  // switched off.
  EXPECT_EQ(effect->transform().parent(), nullptr);
  // An assertion that ends the test, because pickup is dereferenced below and would be null if
  // nothing had spilled.
  ASSERT_EQ(GemCount(), 1);
  const Currency3D* pickup = engine::CurrentWorld().FindComponent<Currency3D>();
  EXPECT_GE(pickup->amount, 2.0f);
  EXPECT_LE(pickup->amount, 5.0f);
  EXPECT_LT(glm::distance(pickup->transform().position(), glm::vec3(4, 0, -2)), 0.01f);
  chest.TakeDamage(10, {});
  // Calling Die directly must respect the broken state too, not just the path through TakeDamage.
  chest.Die();
  EXPECT_EQ(GemCount(), 1) << "a broken chest spills nothing more";
}

TEST_F(ChestTest, AnEmptyTableBreaksTheChestWithoutASpill) {
  // With no rows the draw yields -1, and the chest still has to break normally.
  ChestBehaviour& chest = MakeChest({});
  chest.TakeDamage(1, {});
  EXPECT_TRUE(chest.IsDead());
  EXPECT_EQ(GemCount(), 0);
}

}  // namespace
}  // namespace EnemyTest
