/*
 * Builds a complete card shop in code for the card tests. MakeShop sets up the wallet and the
 * stage number first, then creates the handler and its widgets inside a construction scope, so
 * that the shop wakes with its fields filled. The views come from a template whose builder runs
 * for each card shown. Callers run a frame after MakeShop before they use View, and
 * CollectBoughtCards after a purchase.
 */
#pragma once
// A card shop over a wallet: a table of plain cards, a card view template with the widgets the
// views drive, a row of slots and the two offers.
#include <memory>
#include <string>
#include <vector>

#include "economy/Cards/CardBehaviour.h"
#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/economy/EconomyTestScene.h"

namespace economy_test {

// Callers keep the returned reference and do not look the child up again, so several children may
// share a name, as the slots do.
inline engine::Ref<engine::SceneObject> Child(engine::SceneObject& parent, const char* name) {
  return &engine::CreateUiElement(name, &parent.transform()).sceneObject();
}

// Serves as the template's builder, so it may touch just the root it is given: each view needs
// widgets of its own.
inline void BuildTestCardView(engine::SceneObject& root) {
  engine::RectOf(root);
  auto& view = root.AddComponent<Tarn::Cards::CardBehaviour>();
  view.levelText = &Child(root, "level")->AddComponent<engine::TextLabel>();
  view.upgradeText = &Child(root, "copies")->AddComponent<engine::TextLabel>();
  view.upgradeSlider = &Child(root, "bar")->AddComponent<engine::Slider>();
  view.lockCover = Child(root, "lock");
  view.equippedCover = Child(root, "equipped");
  view.readyToUpgrade = Child(root, "ready");
  view.normalUpgrade = Child(root, "normal");
  view.upgradeHodler = Child(root, "upgrade");
  // One frame for each rarity, so that a rarity can serve as the index.
  for (int r = 0; r < Tarn::Cards::kRarityCount; ++r)
    view.rarenesses.push_back(Child(root, "frame"));
}

struct CardsScene : EconomyScene {
  Tarn::Cards::CardsHandler* cards = nullptr;

  static std::shared_ptr<Tarn::Cards::CardDB> Table(int count) {
    using namespace Tarn::Cards;
    auto db = std::make_shared<CardDB>();
    db->_name = "Test";
    for (int i = 0; i < count; ++i) {
      // Spreads the rarities evenly and in rising order over the table. The multiplication comes
      // first because i / count is 0 for each index in whole numbers.
      const auto rarity = static_cast<CardRarity>(i * kRarityCount / count);
      Card card("Card " + std::to_string(i), "", rarity, CardStatType::damage, {1, 2, 3}, {}, {}, 0,
                0, nullptr);
      // The ID equals the index in the table, so a test can compare a slot's CardID with the
      // number it passed to GetCard.
      card.SetID(i);
      db->cards.push_back(card);
    }
    return db;
  }

  // Wakes and starts the shop (stage `stage`, `slotStages` one slot each).
  Tarn::Cards::CardsHandler& MakeShop(int64_t coins, int cardCount = 10,
                                      std::vector<int> slotStages = {1, 1, 3}, int stage = 1) {
    // The balance and the stage must be in place before the shop wakes, because they decide which
    // offers can be paid and which slots are open.
    MakeWallet(coins);
    while (SaveLoadManager::GetFakeLevel() < stage) SaveLoadManager::IncreaseFakeLevel();
    // Lasts until the method returns, which is when the shop may wake.
    engine::World::ConstructionScope scope(engine.world());
    engine::SceneObject& root = engine::CreateUiElement("shop").sceneObject();
    cards = &root.AddComponent<Tarn::Cards::CardsHandler>();
    cards->cards = Table(cardCount);
    cards->cardTemplate = engine::TemplateOf<Tarn::Cards::CardBehaviour>(
        engine::Template("card view", BuildTestCardView));
    cards->spawnedCardHolderOnUI = Child(root, "collection");
    cards->boughtCardHolder = Child(root, "bought");
    cards->boughtCardPanel = Child(root, "bought panel");
    // Hidden at the start, so a panel found open later shows that a purchase opened it.
    cards->boughtCardPanel->SetActive(false);
    cards->boughtCardButton = Child(root, "collect");
    for (const int unlock : slotStages) {
      Tarn::Cards::CardsHandler::EquipSlot slot;
      slot.unlockStage = unlock;
      slot.icon = &Child(root, "slot")->AddComponent<engine::Image>();
      slot.lockCover = Child(root, "slot lock");
      cards->equipSlots.push_back(slot);
    }
    cards->buyAmount1 = 3;
    cards->buyPrice1 = 1000;
    cards->buyAmount2 = 10;
    cards->buyPrice2 = 2500;
    cards->purchaseButton1 = &Button();
    cards->purchaseCover1 = Child(root, "cover 1");
    cards->purchaseButton2 = &Button();
    cards->purchaseCover2 = Child(root, "cover 2");
    return *cards;
  }
  // A view of the collection (database order).
  Tarn::Cards::CardBehaviour& View(int i) {
    // Uses at(), so an index beyond the spawned views throws instead of reading past the end. The
    // views exist once the shop has run a frame.
    return *cards->spawnedCards.at(static_cast<size_t>(i));
  }
  // Closes the bought-cards panel and lets the buying routine finish.
  void CollectBoughtCards() {
    // The collect button appears when the cards have been shown, and closing waits for it. The
    // 1200 frames keep a routine that does not end from hanging the test.
    for (int frame = 0; frame < 1200 && !cards->boughtCardButton->activeSelf(); ++frame) {
      engine.RunFrames(1);
    }
    ASSERT_TRUE(cards->boughtCardButton->activeSelf()) << "the bought cards never finished showing";
    cards->CloseBoughtCardPanel();
    engine.RunFrames(30);
    ASSERT_FALSE(cards->boughtCardPanel->activeSelf());
  }
};

}  // namespace economy_test
