/*
 * Checks a stat's effect by level, and the row that shows and sells it. The fixture stores a
 * balance and a level, then wires one row, its hold button and a one-stat database to a handler.
 * Tests run a frame before reading the row, then buy through the row and compare the coins, stored
 * level, price and texts. The first test needs no scene, as the effect depends on the stat alone.
 */
#include "economy/Stats/StatsHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/economy/EconomyTestScene.h"

namespace {

using economy_test::EconomyScene;
using Tarn::Stats::Stat;
using Tarn::Stats::StatsHandler;
using Tarn::Stats::StatTypes;
using Tarn::Stats::StatUI;

TEST(Stat, TheEffectRisesInAStraightLineAndStopsAtTheCeiling) {
  const Stat stat("Attack", "", nullptr, 4, 1.0f, 2.0f, StatTypes::Attack);
  struct Case {
    int level;
    float effect;
  };
  // Each of the 4 levels adds (2 - 1) / 4 = 0.25, so level 1 gives 1.25. Level 6 would reach 2.5
  // but is held at 2.
  for (const Case c : {Case{0, 1.0f}, Case{1, 1.25f}, Case{4, 2.0f}, Case{6, 2.0f}}) {
    EXPECT_FLOAT_EQ(stat.EffectAt(c.level), c.effect) << "level " << c.level;
  }
}

struct StatsHandlerTest : EconomyScene {
  StatUI* ui = nullptr;
  HoldButton* hold = nullptr;

  // One Attack row over a stat from `base` to `ceil` in `maxLevel` levels.
  StatsHandler& MakeHandler(int64_t coins, int storedLevel, float price, float offset,
                            float textMultiplier = 1, float base = 0, float ceil = 1,
                            int maxLevel = 4) {
    MakeWallet(coins);
    SaveLoadManager::SetStat("Attack", storedLevel);
    engine::World::ConstructionScope scope(engine.world());
    engine::SceneObject& row = engine::CreateUiElement("row").sceneObject();
    ui = &row.AddComponent<StatUI>();
    ui->levelText = &Label();
    ui->priceText = &Label();
    ui->from = &Label();
    ui->to = &Label();
    ui->levelMaxedOut = &engine::CreateObject("maxed");
    engine::SceneObject& control = engine::CreateUiElement("hold").sceneObject();
    hold = &control.AddComponent<HoldButton>();
    ui->holdButton = hold;
    auto& handler = engine::CreateObject("stats").AddComponent<StatsHandler>();
    handler.statsDB = std::make_shared<Tarn::Stats::StatsDB>();
    // The stat is named POWER here, yet its level is stored under "Attack", so the save key does
    // not come from this name.
    handler.statsDB->stats.emplace_back("POWER", "", nullptr, maxLevel, base, ceil,
                                        StatTypes::Attack);
    StatsHandler::StatUnit unit;
    unit.statType = StatTypes::Attack;
    unit.UITextMultiplier = textMultiplier;
    unit.offset = offset;
    unit.price = price;
    unit.statUI = ui;
    handler.stats.push_back(unit);
    return handler;
  }
};

TEST_F(StatsHandlerTest, EffectTextsScaleTheEffectNowAndAfterTheNextLevel) {
  MakeHandler(0, 2, 10, 0, 100);
  engine.RunFrames(1);
  // With base 0, ceiling 1 and 4 levels, level 2 gives 0.5 and level 3 gives 0.75. The text
  // multiplier of 100 turns them into 50.0 and 75.0.
  EXPECT_EQ(ui->from->text, "50.0");
  EXPECT_EQ(ui->to->text, "75.0");
  EXPECT_EQ(ui->levelText->text, "Level 2");
}

TEST_F(StatsHandlerTest, APurchaseSpendsTheTruncatedPriceStoresTheLevelAndRaisesThePrice) {
  StatsHandler& handler = MakeHandler(12, 0, 12.5f, 3);
  engine.RunFrames(1);
  EXPECT_FALSE(hold->interactable()) << "12 coins do not cover 12.5";
  CurrenciesHandler::GetInstance()->UpdateCurrency(1, CurrencyTypes::Coins);
  EXPECT_TRUE(hold->interactable()) << "every balance change refreshes the rows";

  ui->Buy();
  // 13 coins cover 12.5, and the spend drops the fraction: 13 - 12 = 1.
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(SaveLoadManager::GetStat("Attack"), 1);
  // The offset is added to the price for a level, not multiplied: 12.5 + 3 = 15.5.
  EXPECT_FLOAT_EQ(handler.stats[0].price, 15.5f);
  EXPECT_FLOAT_EQ(handler.GetStatValue(StatTypes::Attack), 0.25f);
  EXPECT_EQ(ui->levelText->text, "Level 1");
}

TEST_F(StatsHandlerTest, AMaxedOutStatShowsItsMarkerAndRefusesPurchasesAfterARestartToo) {
  // The stored level equals the maximum of 4, and 1000 coins are plenty, so only the level cap can
  // block the purchase.
  MakeHandler(1000, 4, 10, 5);
  engine.RunFrames(1);
  EXPECT_TRUE(ui->levelMaxedOut->activeSelf());
  EXPECT_FALSE(hold->interactable());
  // Buy is called directly, past the disabled button, so the refusal has to come from the purchase
  // itself.
  ui->Buy();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(SaveLoadManager::GetStat("Attack"), 4);
}

}  // namespace
