#pragma once
// The card collection bought between runs. Packs of random cards are bought at one of two
// prices; each card bought adds a copy of a card of the table; enough copies let a card rise a
// level; owned cards go into a row of equip slots, some of which open only from a given stage.
// The more cards bought in total, the higher the shop level, which moves the random draw along
// the table towards the rarer end.
//
// Stored under the table's name N (see SaveLoadManager): N+"CardLevels" (one {id, count, level}
// per card in table order), N+"BoughtCards" (shop counter and level) and N+"EquippedCards"
// (card id per slot, -1 for empty).
//
// A purchase spends, draws its cards and stores them in one store batch, before the bought-cards
// panel shows them: a game killed while the panel is open keeps what was paid for. The panel
// and the collection's views catch up once the player closes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "economy/Cards/Card.h"
#include "economy/Cards/CardDB.h"
#include "economy/CurrencyTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "foundations/Helpers/SerializedArray.h"

namespace Tarn::Cards {

class CardBehaviour;

class CardsHandler : public engine::Component {
 public:
  struct EquipSlot {
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::SceneObject> lockCover;
    engine::Ref<engine::Animator> anim;
    // By rarity.
    std::vector<engine::Ref<engine::SceneObject>> bgs;
    engine::Ref<engine::TextLabel> lockedText;
    engine::Ref<engine::TextLabel> levelText;
    // The displayed stage number from which the slot is open.
    int32_t unlockStage = 1;
    bool isLocked = false;
    bool isEmpty = true;
    Card* _card = nullptr;
    engine::Ref<CardsHandler> _cardHandler;
    bool isShaking = false;

    bool IsLocked() const { return isLocked; }
    bool IsEmpty() const { return isEmpty; }
    int32_t CardID() const { return _card ? _card->ID() : -1; }
    Card* card() const { return _card; }

    // `fromStart` has no effect.
    void EquipCard(Card* card, CardsHandler& handler, bool fromStart, bool ignoreAnim);
    void UnequipCard();
    void SetLocked();
    void UpdateUI();
    void Shake(bool enable, CardsHandler& runner);
    void TriggerRemind();
  };

  // Set while the player chooses a slot for a card.
  static bool IsEquipping;
  static engine::Ref<CardsHandler> Instance;
  static CardsHandler* GetInstance();

  CardsHandler();

  std::shared_ptr<CardDB> cards;
  // Builds a card view (its root carries a CardBehaviour).
  engine::TemplateOf<CardBehaviour> cardTemplate;
  engine::Ref<engine::SceneObject> spawnedCardHolderOnUI;
  engine::Ref<engine::SceneObject> boughtCardHolder;
  // "A different rarity drop chance range from the current rarity position on all cards. For
  // example, if the current rarity position is 0.25 in the range 0-1, there are 100 cards in
  // the database and randomRange is 0, then the 25th card is always dropped, if the range is
  // 0.1, the drop range is 20-30."
  float randomRange = 0.1f;
  // "With (0,0) being current drop position, x is a random value in interval (-1, 1) and y is
  // offset amount from drop position in range of randomRange"
  engine::Curve randomCurve = engine::Curve::Linear(-1, -1, 1, 1);
  // "Maximum card rarity position, If randomRange is 0.2 and maxBoughtCardPosition is 0.75
  // then the last 0.05/1 of cards drop chance will be 0."
  float maxBoughtCardPosition = 0.75f;
  engine::Ref<engine::Animator> cardBuyAnim;
  engine::Ref<engine::SceneObject> boughtCardPanel;
  engine::Ref<engine::SceneObject> boughtCardButton;
  engine::Ref<engine::ParticleEffect> boughtCardPanelLevelUpFx;
  engine::Ref<engine::Slider> boughtCardPanelSlider;
  engine::Ref<engine::TextLabel> boughtCardPanelText;
  engine::Ref<engine::TextLabel> boughtCardLevelText;
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::TextLabel> boughtCardCounterText;
  engine::Ref<engine::Slider> boughtCardCounterSlider;
  std::vector<EquipSlot> equipSlots;
  engine::Ref<engine::Image> equippingCardImage;
  engine::Ref<engine::SceneObject> equippingCardHolder;
  engine::Ref<engine::Animator> equippingCardAnim;
  engine::Ref<engine::ScrollView> cardsScrollBar;
  std::vector<std::function<void()>> OnCardChanged;
  int32_t watchedRewardedCount = 0;
  float boughtCardPosition = 0;
  int32_t boughtCardCounter = 0;
  int32_t boughtCardLevel = 0;
  std::vector<engine::Ref<CardBehaviour>> spawnedCards;
  bool boughtCardPanelActive = false;
  Card* equippedCard = nullptr;
  int equippedSlotIndex = -1;
  CurrencyTypes buyCurrencyType = CurrencyTypes::Coins;
  int32_t buyAmount1 = 0;
  int32_t buyAmount2 = 0;
  int64_t buyPrice1 = 0;
  int64_t buyPrice2 = 0;
  engine::Ref<engine::TextLabel> priceText1;
  engine::Ref<engine::TextLabel> priceText2;
  engine::Ref<engine::Button> purchaseButton1;
  engine::Ref<engine::Button> purchaseButton2;
  engine::Ref<engine::SceneObject> purchaseCover1;
  engine::Ref<engine::SceneObject> purchaseCover2;
  // "Number of cards required to level up cards each rarity and each level."
  std::vector<Helpers::SerializedArray<int32_t>> neededCardCountsPerRarity;
  // "Number of cards required to make the purchased card has more rarity."
  std::vector<int32_t> buyUpgradeNeeededCardCount;

  Card* GetCard(int i);
  // One entry per slot; null for an empty slot.
  std::vector<Card*> GetEquippedCards() const;
  bool IsEquippedSlotFull(int i) const;
  // Any slot open.
  bool IsThereSpace() const;
  int32_t GetNeededCard(const Card& card) const;
  bool IsCardMaxedOut(const Card& card) const;
  int32_t GetNeededCardCount() const;
  bool IsBoughtCardLevelMaxedOut() const;
  float CardPosition(int32_t countForward) const;

  // Bound to the two offers (0 and 1).
  void Purchase(int id);
  // Cards without payment.
  void BuyCards(int32_t count);
  // Bound to the bought-cards panel's close control.
  void CloseBoughtCardPanel() { boughtCardPanelActive = false; }

  void EquipItem(Card* card);
  void UnquipItem(Card* card);
  // Bound to the slots.
  void EquippedItemSlot(int i);
  void SlotButton(int index);
  void InterruptEquipping();

  void UpdateUI();
  void UpdatePurchaseUI();
  void Save() const;
  void Load();
  void CheckUnlockedSlots();
  void UpdateLevel();
  int GetRandomCardIndex() const;

  bool IsRemindable() const;
  void TriggerSlotRemind();
  void OnCardPurchased(int index);
  // Runs OnCardChanged: refreshes and stores.
  void CardChanged();

  // The card views of the bought-cards panel after the latest purchase.
  std::vector<engine::Ref<CardBehaviour>> boughtCardViews;

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  // Draws, adds and stores `count` cards; answers the drawn indexes.
  std::vector<int> AddDrawnCards(int32_t count);
  engine::Routine BuyingEnum(std::vector<int> drawn, int32_t counterBefore, int32_t levelBefore,
                             bool levelledUp);
  engine::Routine EquippingEnum();
  CardBehaviour* ViewOf(const Card& card) const;
  std::string Key(std::string_view suffix) const;
};

}  // namespace Tarn::Cards
