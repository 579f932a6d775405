/*
 * Checks the card detail panel together with the collection views of a shop made by CardsScene. A
 * test builds the shop, then the panel, and runs a frame so that both have started before it opens
 * the panel on a card. The panel gets the card and the handler through ShowPanel, and Enhance
 * changes that same card, so the panel and the card's view must end up with the same numbers.
 */
#include "economy/Cards/CardPanel.h"

#include <gtest/gtest.h>

#include "tests/economy/Cards/CardsTestScene.h"

namespace {

using economy_test::CardsScene;
using economy_test::Child;
using Tarn::Cards::Card;
using Tarn::Cards::CardPanel;
using Tarn::Cards::CardRarity;
using Tarn::Cards::CardStatType;

struct CardPanelTest : CardsScene {
  CardPanel* panel = nullptr;

  CardPanel& MakePanel() {
    // The scope holds back the panel's waking until the method returns, when its widgets are in
    // place.
    engine::World::ConstructionScope scope(engine.world());
    engine::SceneObject& root = engine::CreateUiElement("detail").sceneObject();
    panel = &root.AddComponent<CardPanel>();
    panel->frame = Child(root, "frame");
    panel->levelText = &Child(root, "level")->AddComponent<engine::TextLabel>();
    panel->upgradeCardCountText = &Child(root, "copies")->AddComponent<engine::TextLabel>();
    panel->upgradeCardSlider = &Child(root, "bar")->AddComponent<engine::Slider>();
    panel->upgradeHolder = Child(root, "upgrade");
    panel->upgradeFullHolder = Child(root, "full");
    panel->upgradeNormalHolder = Child(root, "normal");
    panel->equipButton = &Child(root, "equip")->AddComponent<engine::Button>();
    panel->unequipButton = Child(root, "unequip");
    panel->enhanceButton = &Child(root, "enhance")->AddComponent<engine::Button>();
    // The order fixes the indices used by the tests: row 0 is damage and row 1 is effect.
    for (const CardStatType type : {CardStatType::damage, CardStatType::effect}) {
      CardPanel::Stat row;
      row.type = type;
      row.gameObject = Child(root, "row");
      row.valueText = &row.gameObject->AddComponent<engine::TextLabel>();
      panel->stats.push_back(row);
    }
    return *panel;
  }
};

TEST_F(CardPanelTest, ACardNeverObtainedIsCoveredAndCannotBeEquipped) {
  MakeShop(0);
  MakePanel();
  engine.RunFrames(1);
  EXPECT_TRUE(View(0).lockCover->activeSelf());
  EXPECT_FALSE(View(0).upgradeHodler->activeSelf());
  panel->ShowPanel(View(0).card(), cards);
  EXPECT_TRUE(panel->IsActive());
  EXPECT_FALSE(panel->equipButton->interactable());
  EXPECT_FALSE(panel->upgradeHolder->activeSelf());
}

// Three copies against the two needed at level 0 read 3/2. Enhancing spends two, which leaves one
// copy at level 1, where four are needed: 1/4. The label shows the level plus one, so it goes from
// 1 to 2.
TEST_F(CardPanelTest, EnhancingSpendsTheCopiesOfALevelAndRelabelsViewAndPanel) {
  MakeShop(0);
  MakePanel();
  engine.RunFrames(1);
  View(0).AddCard(3);
  EXPECT_EQ(View(0).levelText->text, "1");
  EXPECT_EQ(View(0).upgradeText->text, "3/2");
  EXPECT_TRUE(View(0).readyToUpgrade->activeSelf());
  EXPECT_FALSE(View(0).normalUpgrade->activeSelf());

  panel->ShowPanel(View(0).card(), cards);
  EXPECT_TRUE(panel->enhanceButton->interactable());
  EXPECT_TRUE(panel->upgradeFullHolder->activeSelf());
  panel->Enhance();
  EXPECT_EQ(View(0).card()->Level(), 1);
  EXPECT_EQ(View(0).card()->CardCount(), 1);
  EXPECT_EQ(View(0).levelText->text, "2");
  EXPECT_EQ(View(0).upgradeText->text, "1/4");
  EXPECT_EQ(panel->levelText->text, "2");
  EXPECT_EQ(panel->upgradeCardCountText->text, "1/4");
  EXPECT_FALSE(panel->enhanceButton->interactable());
  EXPECT_TRUE(panel->upgradeNormalHolder->activeSelf());
}

TEST_F(CardPanelTest, AValueRowShowsOnlyOnCardsThatCarryThatValue) {
  MakeShop(0);
  MakePanel();
  engine.RunFrames(1);
  // The value types are flags and can be combined. This card is a local outside the shop's table,
  // so the panel has to work from the card it is given.
  Card both("both", "", CardRarity::Rare, CardStatType::damage | CardStatType::effect, {2.5f}, {},
            {40}, 0, 0, nullptr);
  both.AddCard(1);
  panel->ShowPanel(&both, cards);
  EXPECT_TRUE(panel->stats[0].gameObject->activeSelf());
  EXPECT_EQ(panel->stats[0].valueText->text, "2.5");
  EXPECT_TRUE(panel->stats[1].gameObject->activeSelf());

  Card effectOnly("effect", "", CardRarity::Rare, CardStatType::effect, {}, {}, {40}, 0, 0,
                  nullptr);
  effectOnly.AddCard(1);
  // The panel is still open on the first card, so its damage row has to be hidden again, not
  // merely left unshown.
  panel->ShowPanel(&effectOnly, cards);
  EXPECT_FALSE(panel->stats[0].gameObject->activeSelf());
  EXPECT_TRUE(panel->stats[1].gameObject->activeSelf());
}

TEST_F(CardPanelTest, WhileEverySlotIsLockedAnOwnedCardCannotBeEquipped) {
  // At stage 1, slots that open at stages 2 and 5 are both locked, so owning the card is not
  // enough to equip it.
  MakeShop(0, 10, {2, 5});
  MakePanel();
  engine.RunFrames(1);
  View(0).AddCard(1);
  panel->ShowPanel(View(0).card(), cards);
  EXPECT_FALSE(panel->equipButton->interactable());
  // And the panel refuses to open during a slot choice.
  panel->Close();
  // The flag is static and outlives the test; it is put back at the end, or panels in later tests
  // would refuse to open.
  Tarn::Cards::CardsHandler::IsEquipping = true;
  panel->ShowPanel(View(0).card(), cards);
  EXPECT_FALSE(panel->IsActive());
  Tarn::Cards::CardsHandler::IsEquipping = false;
}

}  // namespace
