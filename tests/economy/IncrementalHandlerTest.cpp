/*
 * Checks how an upgrade's level, price, effect and button state follow from the stored level and
 * the wallet's balance. Each test builds its handler through the fixture, which seeds the store
 * first, because the handler takes its level from there. The tests then drive purchases or set
 * levels directly, and compare the entry, its labels and the store.
 */
#include "economy/IncrementalHandler.h"

#include <gtest/gtest.h>

#include "tests/economy/EconomyTestScene.h"

namespace {

using economy_test::EconomyScene;

struct IncrementalHandlerTest : EconomyScene {
  engine::TextLabel* levelText = nullptr;
  engine::TextLabel* priceText = nullptr;
  engine::Button* button = nullptr;
  engine::SceneObject* cover = nullptr;

  // One damage upgrade: price 10 x 1.5 per level, effect 1 + level / 100 up to 2.
  IncrementalHandler& MakeHandler(int64_t coins, int32_t storedLevel, int32_t startLevel = 0) {
    MakeWallet(coins);
    SaveLoadManager::SetUpgradeLevel("Damage", storedLevel);
    // The entry is filled in while this scope is open. Tests read the loaded level and label texts
    // without running a frame, so loading has to be done by the time the scope closes on return.
    engine::World::ConstructionScope scope(engine.world());
    auto& handler = engine::CreateObject("upgrades").AddComponent<IncrementalHandler>();
    IncrementalHandler::Incremental entry;
    entry.name = "Damage";
    entry.price = 10;
    entry.priceMultiplier = 1.5f;
    entry.maxLevel = 100;
    entry.effectAmplitude = 1;
    entry.offset = 1;
    entry.startLevel = startLevel;
    entry.effectCurve = engine::Curve::Linear(0, 0, 1, 1);
    levelText = &Label();
    priceText = &Label();
    button = &Button();
    cover = &engine::CreateObject("cover");
    entry.levelText = levelText;
    entry.priceText = priceText;
    entry.button = button;
    entry.cover = cover;
    entry.upgradeEvent.AddListener([&handler] { handler.Upgrade1(); });
    handler.incrementals.push_back(std::move(entry));
    return handler;
  }
};

TEST_F(IncrementalHandlerTest, PricesFromTheStoredLevelShowTheRoundedPriceAndSpendItTruncated) {
  // 10 x 1.5^3 = 33.75: the label rounds, the balance must cover the fraction, the spend drops it.
  IncrementalHandler& handler = MakeHandler(33, 3);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(handler.incrementals[0].price, 33.75f);
  EXPECT_EQ(priceText->text, "34");
  EXPECT_EQ(levelText->text, "- Level 4 -");
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(cover->activeSelf());

  // 33 + 1 = 34 coins now cover 33.75. The test asks for the refresh itself before it looks at the
  // button and cover.
  CurrenciesHandler::GetInstance()->UpdateCurrency(1, CurrencyTypes::Coins);
  handler.SyncIncrements();
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(cover->activeSelf());

  handler.UpgradeButton(0);
  // 34 coins less the truncated price of 33 leave 1.
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(SaveLoadManager::GetUpgradeLevel("Damage"), 4);
  EXPECT_EQ(levelText->text, "- Level 5 -");
  EXPECT_FLOAT_EQ(handler.incrementals[0].price, 33.75f * 1.5f);
  EXPECT_FALSE(button->interactable()) << "the purchase refreshes the button";
}

TEST_F(IncrementalHandlerTest, TheEffectFollowsTheCurveAndStaysAtItsEndPastMaxLevel) {
  IncrementalHandler& handler = MakeHandler(0, 0);
  IncrementalHandler::Incremental& entry = handler.incrementals[0];
  EXPECT_EQ(levelText->text, "- Level 1 -");
  struct Case {
    int32_t level;
    float effect;
  };
  // The effect is offset + amplitude x curve(level / maxLevel), so level 50 gives 1 + 1 x 0.5 =
  // 1.5. Level 150 is past the curve's end and stays at 2. Writing the level alone changes no
  // effect, hence the explicit recalculation.
  for (const Case c : {Case{0, 1.0f}, Case{50, 1.5f}, Case{100, 2.0f}, Case{150, 2.0f}}) {
    entry.level = c.level;
    entry.CalculateEffect();
    EXPECT_FLOAT_EQ(entry.GetEffectValue(), c.effect) << "level " << c.level;
  }
  // Buying past the maximum still raises the price.
  entry.level = 100;
  const float before = entry.price;
  entry.Upgrade();
  EXPECT_EQ(entry.level, 101);
  EXPECT_GT(entry.price, before);
  EXPECT_FLOAT_EQ(entry.GetEffectValue(), 2.0f);
}

TEST_F(IncrementalHandlerTest, AStoredMinusOneLoadsAsTheStartLevelAndStoresIt) {
  IncrementalHandler& handler = MakeHandler(0, -1, 5);
  EXPECT_EQ(handler.incrementals[0].level, 5);
  EXPECT_EQ(SaveLoadManager::GetUpgradeLevel("Damage"), 5);
  // 1.5^5 = 7.59375, so the start level is priced as if its five levels had been bought: 75.9375.
  EXPECT_FLOAT_EQ(handler.incrementals[0].price, 10.0f * 7.59375f);
}

}  // namespace
