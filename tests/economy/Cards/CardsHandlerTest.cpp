/*
 * Checks the card shop: its level tables, the random draw, buying for coins, and the equip slots.
 * Most tests make a shop with CardsScene, run a frame to start it, call the handler directly and
 * then compare its fields with what was saved. The save matters as much as the screen, because
 * purchases and slots are stored while the panels are still open.
 */
#include "economy/Cards/CardsHandler.h"

#include <gtest/gtest.h>

#include <set>

#include "foundations/Helpers/SerializedList.h"
#include "tests/economy/Cards/CardsTestScene.h"

namespace {

using economy_test::CardsScene;
using Tarn::Cards::Card;
using Tarn::Cards::CardRarity;
using Tarn::Cards::CardsHandler;
using Tarn::Cards::CardStatType;

Card Common(int level) {
  Card card("c", "", CardRarity::Common, CardStatType::damage, {1}, {}, {}, 0, 0, nullptr);
  // The level is given through a saved record, as for a card read from the store, so no copies
  // have to be spent to reach it.
  Card::SaveUnit saved(0, 0, level);
  card.Load(&saved);
  return card;
}

TEST(CardsHandlerTables, TheDefaultNeededCountsRunFromTwoToAThousandThenTheCardIsMaxedOut) {
  const CardsHandler handler;
  struct Case {
    int level;
    int needed;
    bool maxedOut;
  };
  // The table ends at level 13 with 1000 copies. At level 14 the count stays at 1000, and it is
  // the maxed-out flag that tells that no further step exists.
  for (const Case c : {Case{0, 2, false}, Case{13, 1000, false}, Case{14, 1000, true}}) {
    const Card card = Common(c.level);
    EXPECT_EQ(handler.GetNeededCard(card), c.needed) << "level " << c.level;
    EXPECT_EQ(handler.IsCardMaxedOut(card), c.maxedOut) << "level " << c.level;
  }
}

struct CardsHandlerTest : CardsScene {};

// One shop level moves the draw position by an eleventh of its maximum: 0.75 / 11, about 0.068.
// The position is a fraction of the table, so 0.25 of 100 cards is index 25.
TEST_F(CardsHandlerTest, TheDrawPositionMovesWithTheShopLevelAndANarrowDrawHitsIt) {
  CardsHandler& shop = MakeShop(0, 100);
  engine.RunFrames(1);
  shop.maxBoughtCardPosition = 0.75f;
  EXPECT_FLOAT_EQ(shop.boughtCardPosition, 0.0f);
  shop.UpdateLevel();
  EXPECT_FLOAT_EQ(shop.boughtCardPosition, 0.75f * 1.0f / 11.0f);

  shop.boughtCardPosition = 0.25f;
  // With no spread around the position, all 50 draws must give the same index.
  shop.randomRange = 0;
  std::set<int> drawn;
  for (int i = 0; i < 50; ++i) drawn.insert(shop.GetRandomCardIndex());
  EXPECT_EQ(drawn, std::set<int>{25});
}

// The first shop level takes 50 cards. Of the 60 bought, 50 raise the level to 1 and 10 stay on
// the counter, which is stored as the pair (10, 1).
TEST_F(CardsHandlerTest, SixtyCardsAtTheFirstShopLevelRaiseItOnceAndKeepTenAndAreStoredAtOnce) {
  CardsHandler& shop = MakeShop(0);
  engine.RunFrames(1);
  shop.BuyCards(60);
  // Stored before the panel is closed: a game killed now keeps them.
  EXPECT_EQ(SaveLoadManager::GetCardCounter("TestBoughtCards"), std::make_tuple(10, 1));
  CollectBoughtCards();
  EXPECT_EQ(shop.boughtCardLevel, 1);
  EXPECT_EQ(shop.boughtCardCounter, 10);
  int copies = 0;
  for (const Card& card : shop.cards->cards) copies += card.CardCount();
  EXPECT_EQ(copies, 60);
  EXPECT_EQ(shop.boughtCardViews.size(), 60u);
}

TEST_F(CardsHandlerTest, StoredEquippedListsFillOnlyTheSlotsTheyName) {
  struct Case {
    const char* what;
    std::vector<int32_t> stored;
    std::vector<int32_t> worn;
  };
  // The empty list comes first, before a case has saved one. In the second case card 2 is stored
  // for a slot that is locked at stage 1, so that slot stays at -1.
  const Case cases[] = {
      {"nothing stored (first launch)", {}, {-1, -1, -1}},
      {"an empty slot in the middle", {4, -1, 2}, {4, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.stored.empty()) {
      Tarn::Helpers::SerializedList<int32_t>(c.stored).Save("TestEquippedCards");
    }
    // The third slot opens at stage 3; this is stage 1.
    CardsHandler& shop = MakeShop(0);
    engine.RunFrames(1);
    std::vector<int32_t> worn;
    for (const auto& slot : shop.equipSlots) worn.push_back(slot.CardID());
    EXPECT_EQ(worn, c.worn);
    // The shop is removed at once, so the next case's shop does not share the scene with it.
    engine::DestroyImmediate(shop.sceneObject());
  }
}

// The first offer costs 1000, so 999 coins are one short. The added coin must open the offer at
// once, with no frame run between, and buying leaves 0 coins and three cards on the counter.
TEST_F(CardsHandlerTest, AnOfferThatCannotBePaidIsCoveredAndBuysNothing) {
  CardsHandler& shop = MakeShop(999);
  engine.RunFrames(1);
  EXPECT_FALSE(shop.purchaseButton1->interactable());
  EXPECT_TRUE(shop.purchaseCover1->activeSelf());
  shop.Purchase(0);
  engine.RunFrames(5);
  EXPECT_EQ(Coins(), 999);
  EXPECT_FALSE(shop.boughtCardPanel->activeSelf());

  CurrenciesHandler::GetInstance()->UpdateCurrency(1, CurrencyTypes::Coins);
  EXPECT_TRUE(shop.purchaseButton1->interactable());
  EXPECT_FALSE(shop.purchaseCover1->activeSelf());
  shop.Purchase(0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(SaveLoadManager::GetCardCounter("TestBoughtCards"), std::make_tuple(3, 0));
}

// Equipping takes two steps: EquipItem starts the wait and EquippedItemSlot ends it. A locked slot
// leaves the wait running. A card sits in one slot at a time, so choosing slot 1 empties slot 0.
TEST_F(CardsHandlerTest, EquippingWaitsForASlotAndAMovedCardLeavesItsOldOne) {
  CardsHandler& shop = MakeShop(0);
  engine.RunFrames(1);
  Card* card = shop.GetCard(1);
  card->AddCard(1);
  shop.EquipItem(card);
  EXPECT_TRUE(CardsHandler::IsEquipping);
  shop.EquippedItemSlot(2);  // locked until stage 3
  EXPECT_TRUE(CardsHandler::IsEquipping);
  shop.EquippedItemSlot(0);
  engine.RunFrames(2);
  EXPECT_FALSE(CardsHandler::IsEquipping);
  EXPECT_EQ(shop.equipSlots[0].CardID(), 1);

  shop.EquipItem(card);
  shop.EquippedItemSlot(1);
  engine.RunFrames(2);
  EXPECT_EQ(shop.equipSlots[0].CardID(), -1);
  EXPECT_EQ(shop.equipSlots[1].CardID(), 1);
  // Reads the list back from the save store, so the checks cover what was written and not just the
  // handler's slots.
  const auto stored = [] {
    Tarn::Helpers::SerializedList<int32_t> list;
    list.Load("TestEquippedCards");
    return list.list;
  };
  EXPECT_EQ(stored(), (std::vector<int32_t>{-1, 1, -1}));
  shop.UnquipItem(card);
  EXPECT_EQ(stored(), (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_FALSE(card->IsEquipped);
}

}  // namespace
