/*
 * Runs a card collection: its views, equip slots, random card purchases and stored progress.
 * OnStarted creates the views, restores the save through them and only then registers the
 * listeners that redraw and save on CardChanged. A purchase changes and saves the data first, and
 * a routine then plays it back on screen. Equipping is a handshake over the shared IsEquipping
 * flag: one routine raises it and waits, and a slot press or an interruption lowers it.
 */
#include "economy/Cards/CardsHandler.h"

#include <algorithm>
#include <string>

#include "economy/Cards/CardBehaviour.h"
#include "economy/Cards/CardPanel.h"
#include "economy/CurrenciesHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundations/Helpers/BehaviourExtensions.h"
#include "foundations/Helpers/NumberExtensions.h"
#include "foundations/Helpers/SerializedList.h"
#include "foundations/Helpers/TransformExtensions.h"
#include "persistence/SaveLoadManager.h"
#include "presentation/InfoPanel.h"

namespace Tarn::Cards {

bool CardsHandler::IsEquipping = false;
engine::Ref<CardsHandler> CardsHandler::Instance;

namespace {

constexpr float kShakeStartSpread = 0.1f;

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Trigger(const engine::Ref<engine::Animator>& animator, std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

void CallAll(const std::vector<std::function<void()>>& callbacks) {
  // Works on a copy, because a callback may add to the list and invalidate the iteration. One
  // added during the run is first called the next time.
  const auto current = callbacks;
  for (const auto& callback : current) {
    if (callback) callback();
  }
}

std::string CounterText(int32_t have, int32_t needed) {
  return std::to_string(have) + " / " + std::to_string(needed);
}

}  // namespace

// --- EquipSlot ----------------------------------------------------------------------------------

void CardsHandler::EquipSlot::EquipCard(Card* card, CardsHandler& handler, bool /*fromStart*/,
                                        bool ignoreAnim) {
  if (!card || isLocked) return;
  // Clears the old card's IsEquipped before the slot points elsewhere. Putting the same card in
  // again also works, as the flag is set anew below.
  if (!isEmpty) UnequipCard();
  _card = card;
  isEmpty = false;
  card->IsEquipped = true;
  _cardHandler = &handler;
  // Raised once card and flag are in place, so the save made by the listener already contains this
  // card.
  handler.CardChanged();
  if (icon) {
    icon->sprite = card->Icon();
    icon->color.a = 1.0f;
  }
  for (const auto& bg : bgs) Show(bg, false);
  const auto rarity = static_cast<size_t>(card->Rarity());
  if (rarity < bgs.size()) Show(bgs[rarity], true);
  if (!ignoreAnim) Trigger(anim, "idle");
  if (levelText) {
    if (engine::Transform* parent = levelText->transform().parent()) {
      parent->sceneObject().SetActive(true);
    }
    // Levels count from 0 in the data and from 1 on screen: level 0 reads "Level 1".
    levelText->text = "Level " + std::to_string(card->Level() + 1);
  }
}

void CardsHandler::EquipSlot::UnequipCard() {
  if (_card) _card->IsEquipped = false;
  _card = nullptr;
  isEmpty = true;
  // Makes the picture transparent and leaves its object active; EquipCard restores the alpha to 1.
  if (icon) icon->color.a = 0.0f;
  for (const auto& bg : bgs) Show(bg, false);
  // The handler is known only after a first EquipCard, so emptying a slot that was not filled
  // before reports no change.
  if (_cardHandler) _cardHandler->CardChanged();
  if (levelText) {
    if (engine::Transform* parent = levelText->transform().parent()) {
      parent->sceneObject().SetActive(false);
    }
  }
}

void CardsHandler::EquipSlot::SetLocked() {
  if (lockedText) lockedText->text = "Unlocks at " + std::to_string(unlockStage);
  // With an unlock stage of 5 the slot is locked at level 4 and open at level 5.
  isLocked = SaveLoadManager::GetFakeLevel() < unlockStage;
  Show(lockCover, isLocked);
}

void CardsHandler::EquipSlot::UpdateUI() {
  if (_card && levelText) levelText->text = "Level " + std::to_string(_card->Level() + 1);
}

void CardsHandler::EquipSlot::Shake(bool enable, CardsHandler& runner) {
  // Locked slots take no card, so they do not join the shaking that invites a choice.
  if (isLocked) return;
  isShaking = enable;
  if (!anim) return;
  if (!enable) {
    anim->SetTrigger("idle");
    return;
  }
  // Off and on again after a moment, so the slots shake out of step.
  anim->SetEnabled(false);
  // Each slot draws its own delay between 0 and 0.1 seconds, with the handler running the wait.
  Helpers::BehaviourExtensions::SetEnabledDelayed(engine::Ref<engine::Component>(anim.get()), true,
                                                  runner,
                                                  engine::Random::Range(0.0f, kShakeStartSpread));
  anim->SetTrigger("shake");
}

void CardsHandler::EquipSlot::TriggerRemind() {
  Trigger(anim, "reminder");
}

// --- CardsHandler -------------------------------------------------------------------------------

CardsHandler::CardsHandler() {
  // Copies needed per level, the same row for all five rarities: 2 to leave level 0, 4 to leave
  // level 1, up to 1000 to leave level 13.
  const std::vector<int32_t> perLevel{2, 4, 6, 8, 14, 30, 60, 80, 120, 150, 200, 275, 500, 1000};
  for (int rarity = 0; rarity < kRarityCount; ++rarity) {
    Helpers::SerializedArray<int32_t> row;
    row.array = perLevel;
    neededCardCountsPerRarity.push_back(row);
  }
  Helpers::SerializedArray<int32_t> none;
  // An extra last row that GetNeededCard falls back to for a rarity value beyond the five. Its
  // need of 0 makes LevelUp do nothing.
  none.array = {0};
  neededCardCountsPerRarity.push_back(none);
  buyUpgradeNeeededCardCount = {50, 100, 200, 500, 900, 1300, 1800, 3000, 5000, 7500, 10000};
}

CardsHandler* CardsHandler::GetInstance() {
  if (!Instance) Instance = engine::CurrentWorld().FindComponent<CardsHandler>();
  return Instance.get();
}

void CardsHandler::OnCreated() {
  if (!Instance) Instance = this;
  // The flag is static and outlives the component, so a value left over from an earlier handler is
  // reset here. While it is true the detail panel refuses to open.
  IsEquipping = false;
}

void CardsHandler::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
  if (IsEquipping) IsEquipping = false;
}

void CardsHandler::OnStarted() {
  if (cards) {
    engine::Transform* holder =
        spawnedCardHolderOnUI ? &spawnedCardHolderOnUI->transform() : nullptr;
    for (Card& card : cards->cards) {
      // Each view keeps a pointer into the card vector, so the table must not grow or be
      // reallocated while the views exist.
      CardBehaviour* view = cardTemplate.Instantiate(holder);
      // Stops instead of skipping, so that view i still belongs to table card i. Load and
      // OnCardPurchased rely on that match.
      if (!view) break;
      view->SetCard(&card, this);
      spawnedCards.emplace_back(view);
    }
  }
  // Needs the views, as the stored levels go through them. It runs before the listeners below
  // exist, so filling the slots does not make them save a half-restored state.
  Load();
  CheckUnlockedSlots();
  // The reference is tested at call time, since the list may be run when the handler is gone.
  OnCardChanged.push_back([self = engine::Ref<CardsHandler>(this)] {
    if (self) self->UpdateUI();
  });
  OnCardChanged.push_back([self = engine::Ref<CardsHandler>(this)] {
    if (self) self->Save();
  });
  if (CurrenciesHandler* wallet = CurrenciesHandler::GetInstance()) {
    wallet->AddCurrencyOnChangedAction(buyCurrencyType, [self = engine::Ref<CardsHandler>(this)] {
      if (self) self->UpdatePurchaseUI();
    });
  }
  UpdatePurchaseUI();
  UpdateUI();
}

std::string CardsHandler::Key(std::string_view suffix) const {
  // The table's name as prefix keeps the stored data of differently named collections apart.
  return (cards ? cards->Name() : std::string()) + std::string(suffix);
}

// --- lookups ---

Card* CardsHandler::GetCard(int i) {
  return cards ? cards->GetCard(i) : nullptr;
}

std::vector<Card*> CardsHandler::GetEquippedCards() const {
  std::vector<Card*> equipped;
  // Empty slots add a null entry, so the index in the result equals the slot index.
  for (const EquipSlot& slot : equipSlots) equipped.push_back(slot.isEmpty ? nullptr : slot._card);
  return equipped;
}

bool CardsHandler::IsEquippedSlotFull(int i) const {
  if (i < 0 || i >= static_cast<int>(equipSlots.size())) return false;
  return !equipSlots[static_cast<size_t>(i)].isEmpty;
}

bool CardsHandler::IsThereSpace() const {
  // Filled slots count as well, because EquipCard replaces the card in them.
  return std::any_of(equipSlots.begin(), equipSlots.end(),
                     [](const EquipSlot& slot) { return !slot.isLocked; });
}

int32_t CardsHandler::GetNeededCard(const Card& card) const {
  if (neededCardCountsPerRarity.empty()) return 0;
  const size_t rows = neededCardCountsPerRarity.size();
  const auto& row =
      neededCardCountsPerRarity[std::min(static_cast<size_t>(card.Rarity()), rows - 1)].array;
  if (row.empty()) return 0;
  // The level is the column: a card at level 2 needs 6 copies with the constructor's row. Levels
  // beyond the row keep giving its last entry, 1000, so this number alone does not tell that a
  // card is maxed out.
  return row[std::min(static_cast<size_t>(std::max(card.Level(), 0)), row.size() - 1)];
}

bool CardsHandler::IsCardMaxedOut(const Card& card) const {
  if (neededCardCountsPerRarity.empty()) return true;
  const size_t rows = neededCardCountsPerRarity.size();
  const auto& row =
      neededCardCountsPerRarity[std::min(static_cast<size_t>(card.Rarity()), rows - 1)].array;
  // With 14 entries a card at level 13 can still pay for one more level, and level 14 is the end.
  return card.Level() >= static_cast<int32_t>(row.size());
}

int32_t CardsHandler::GetNeededCardCount() const {
  if (buyUpgradeNeeededCardCount.empty()) return 0;
  const size_t last = buyUpgradeNeeededCardCount.size() - 1;
  // Same clamping as for a card, applied to the shop level: 50 at level 0, 10000 from level 10 on.
  return buyUpgradeNeeededCardCount[std::min(static_cast<size_t>(std::max(boughtCardLevel, 0)),
                                             last)];
}

bool CardsHandler::IsBoughtCardLevelMaxedOut() const {
  return boughtCardLevel >= static_cast<int32_t>(buyUpgradeNeeededCardCount.size());
}

float CardsHandler::CardPosition(int32_t countForward) const {
  const int32_t needed = GetNeededCardCount();
  // Level 0 needs 50, so a counter of 15 with 10 more cards gives 0.5. The result is not limited
  // to 1. A need of 0 counts as full.
  return needed != 0 ? static_cast<float>(countForward + boughtCardCounter) / needed : 1.0f;
}

int CardsHandler::GetRandomCardIndex() const {
  const int count = cards ? cards->CardCount() : 0;
  if (count == 0) return 0;
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float offset = randomCurve.IsEmpty() ? x : randomCurve.Evaluate(x);
  // Position and range are fractions of the table. Position 0.5, offset 0.5, range 0.25 and 20
  // cards give 0.625 * 20 = 12.5, which is cut to index 12.
  const float at = (boughtCardPosition + offset * randomRange) * static_cast<float>(count);
  // Draws beyond either end land on the first or last card, which makes those two likelier when
  // the position is near an end.
  return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(count - 1)));
}

// --- buying ---

void CardsHandler::Purchase(int id) {
  // Id 0 is the first offer; every other id takes the second.
  const int64_t price = id == 0 ? buyPrice1 : buyPrice2;
  const int32_t amount = id == 0 ? buyAmount1 : buyAmount2;
  CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  if (!wallet || !wallet->CanBuy(static_cast<float>(price), buyCurrencyType)) return;
  // Taken before the draw changes both numbers; the routine needs the old ones to replay the
  // progress.
  const int32_t counterBefore = boughtCardCounter;
  const int32_t levelBefore = boughtCardLevel;
  std::vector<int> drawn;
  {
    // Payment and drawn cards share one batch, whose scope ends before the on-screen routine
    // starts.
    auto batch = SaveLoadManager::Batch();
    wallet->UpdateCurrency(-price, buyCurrencyType);
    drawn = AddDrawnCards(amount);
  }
  StartRoutine(
      BuyingEnum(std::move(drawn), counterBefore, levelBefore, boughtCardLevel != levelBefore));
}

void CardsHandler::BuyCards(int32_t count) {
  const int32_t counterBefore = boughtCardCounter;
  const int32_t levelBefore = boughtCardLevel;
  std::vector<int> drawn;
  {
    auto batch = SaveLoadManager::Batch();
    drawn = AddDrawnCards(count);
  }
  StartRoutine(
      BuyingEnum(std::move(drawn), counterBefore, levelBefore, boughtCardLevel != levelBefore));
}

std::vector<int> CardsHandler::AddDrawnCards(int32_t count) {
  std::vector<int> drawn;
  // All cards are drawn before the shop level can rise, so the whole purchase uses the old draw
  // position.
  for (int32_t i = 0; i < count; ++i) drawn.push_back(GetRandomCardIndex());
  boughtCardCounter += count;
  // Once per purchase, even if the counter would cover more than one level.
  if (GetNeededCardCount() > 0 && boughtCardCounter >= GetNeededCardCount()) {
    // The subtraction must precede the level step, because the need is read from the current
    // level. A counter of 45 plus 10 cards makes 55; level 0 needs 50, which leaves 5 at level 1.
    boughtCardCounter -= GetNeededCardCount();
    ++boughtCardLevel;
    const float steps = static_cast<float>(buyUpgradeNeeededCardCount.size());
    // The draw position grows evenly with the shop level and stops at its maximum. The division is
    // defined here, as an empty list gives a need of 0 and skips this block.
    boughtCardPosition =
        maxBoughtCardPosition * std::clamp(static_cast<float>(boughtCardLevel) / steps, 0.0f, 1.0f);
  }
  for (const int index : drawn) {
    // An index drawn twice adds two copies. With an empty table the lookup gives null and nothing
    // is added.
    if (Card* card = GetCard(index)) card->AddCard(1);
  }
  // Saves directly and not through CardChanged, so the collection screen keeps its old numbers
  // until the routine has shown the cards.
  Save();
  return drawn;
}

void CardsHandler::UpdateLevel() {
  boughtCardCounter -= GetNeededCardCount();
  ++boughtCardLevel;
  const float steps = static_cast<float>(buyUpgradeNeeededCardCount.size());
  boughtCardPosition =
      maxBoughtCardPosition * std::clamp(static_cast<float>(boughtCardLevel) / steps, 0.0f, 1.0f);
  if (InfoPanel* info = InfoPanel::GetInstance()) {
    info->ShowPanel(1, boughtCardLevel, boughtCardLevel + 1);
  }
}

engine::Routine CardsHandler::BuyingEnum(std::vector<int> drawn, int32_t counterBefore,
                                         int32_t levelBefore, bool levelledUp) {
  boughtCardPanelActive = true;
  if (boughtCardPanelSlider && boughtCardCounterSlider) {
    // The collection screen has not been redrawn since the draw, so its bar and texts still hold
    // the state before the purchase, where the replay begins.
    boughtCardPanelSlider->SetValueWithoutNotify(boughtCardCounterSlider->value());
  }
  if (boughtCardPanelText && boughtCardCounterText) {
    boughtCardPanelText->text = boughtCardCounterText->text;
  }
  if (boughtCardLevelText && levelText) boughtCardLevelText->text = levelText->text;
  Show(boughtCardPanel, true);
  if (boughtCardHolder)
    Helpers::TransformExtensions::ClearChildren(boughtCardHolder->transform(), 0);
  // The views of the previous purchase were children of the holder just cleared, so their list is
  // emptied with them.
  boughtCardViews.clear();
  Trigger(cardBuyAnim, "show");

  const int32_t count = static_cast<int32_t>(drawn.size());
  const size_t tableLength = buyUpgradeNeeededCardCount.size();
  const int32_t neededBefore =
      tableLength
          ? buyUpgradeNeeededCardCount[std::min(static_cast<size_t>(levelBefore), tableLength - 1)]
          : 0;
  // Uses the old level's need: 45 before plus 10 cards over 50 gives 1.1. A value above 1 means
  // the bar passes a level on the way.
  const float newPosition =
      neededBefore ? static_cast<float>(count + counterBefore) / neededBefore : 1.0f;
  const float oldPosition = boughtCardPanelSlider ? boughtCardPanelSlider->value() : 0.0f;
  Show(boughtCardButton, false);
  co_await engine::WaitRealSeconds{0.1f};

  engine::Transform* holder = boughtCardHolder ? &boughtCardHolder->transform() : nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (CardBehaviour* view = cardTemplate.Instantiate(holder)) {
      view->SetCard(GetCard(drawn[static_cast<size_t>(i)]), this);
      view->SetAsBought();
      boughtCardViews.emplace_back(view);
    }
    // Past the last shop level there is no progress to show, so only the cards appear.
    if (levelBefore < static_cast<int32_t>(tableLength)) {
      const float part = std::clamp(static_cast<float>(i) / count, 0.0f, 1.0f);
      // Moves in equal steps from the old fill. From 0.9 towards 1.1 with 10 cards, the seventh
      // card (i = 6) gives 0.9 + 0.6 * 0.2 = 1.02.
      const float bar = oldPosition + part * (newPosition - oldPosition);
      if (boughtCardPanelSlider) boughtCardPanelSlider->SetValue(bar);
      if (boughtCardPanelText) {
        boughtCardPanelText->text = CounterText(counterBefore + i + 1, neededBefore);
      }
      // The bar can stay at 1 or more for several cards; the playing test keeps each of them from
      // restarting the effect.
      if (bar >= 1.0f && boughtCardPanelLevelUpFx && !boughtCardPanelLevelUpFx->isPlaying()) {
        boughtCardPanelLevelUpFx->Play();
      }
    }
    co_await engine::WaitRealSeconds{0.05f};
  }

  Show(boughtCardButton, true);
  // Waits until the flag set at the start is cleared from outside this routine.
  co_await engine::WaitWhile{[this] { return boughtCardPanelActive; }};
  co_await engine::WaitRealSeconds{0.125f};
  if (levelledUp) {
    if (InfoPanel* info = InfoPanel::GetInstance()) {
      // The level has already been raised, so its raw value equals the old number on screen: after
      // the step from 0 to 1 this passes 1 and 2.
      info->ShowPanel(1, boughtCardLevel, boughtCardLevel + 1);
    }
  }
  if (!drawn.empty()) OnCardPurchased(drawn.back());
  // Only now do the listeners redraw the collection with the new counts and save.
  CardChanged();
  UpdateUI();
  Trigger(cardBuyAnim, "hide");
  co_await engine::WaitRealSeconds{0.1f};
  Show(boughtCardPanel, false);
}

// --- equipping ---

void CardsHandler::EquipItem(Card* card) {
  equippedCard = card;
  // -1 means no slot chosen, so a choice from an earlier round cannot be used again.
  equippedSlotIndex = -1;
  Show(spawnedCardHolderOnUI, false);
  StartRoutine(EquippingEnum());
}

engine::Routine CardsHandler::EquippingEnum() {
  IsEquipping = true;
  if (equippingCardImage && equippedCard) equippingCardImage->sprite = equippedCard->Icon();
  Show(equippingCardHolder, true);
  for (EquipSlot& slot : equipSlots) slot.Shake(true, *this);
  // The flag drops when a slot is pressed or equipping is interrupted, and also when a handler is
  // created or destroyed.
  co_await engine::WaitWhile{[] { return IsEquipping; }};
  for (EquipSlot& slot : equipSlots) slot.Shake(false, *this);
  // Tells a choice from an interruption, which leaves no card.
  if (equippedCard && equippedSlotIndex >= 0 &&
      equippedSlotIndex < static_cast<int>(equipSlots.size())) {
    // A card moved to another slot leaves its old one.
    for (size_t i = 0; i < equipSlots.size(); ++i) {
      EquipSlot& other = equipSlots[i];
      if (static_cast<int>(i) != equippedSlotIndex && SameCard(other._card, equippedCard)) {
        // Has to happen before EquipCard below. Moving a card from slot 0 to slot 2 the other way
        // round would clear IsEquipped on the card just placed.
        other.UnequipCard();
      }
    }
    equipSlots[static_cast<size_t>(equippedSlotIndex)].EquipCard(equippedCard, *this, false, false);
  }
  equippedCard = nullptr;
  CardChanged();
  Show(spawnedCardHolderOnUI, true);
  Show(equippingCardHolder, false);
}

void CardsHandler::EquippedItemSlot(int i) {
  if (i < 0 || i >= static_cast<int>(equipSlots.size())) return;
  EquipSlot& slot = equipSlots[static_cast<size_t>(i)];
  if (slot.isLocked) return;
  if (!IsEquipping) {
    // Outside equipping a press opens the slot's card; ShowPanel ignores the null of an empty
    // slot.
    if (CardPanel* panel = CardPanel::GetInstance()) panel->ShowPanel(slot._card, this);
    return;
  }
  // Set before the flag drops, since the waiting routine reads the index as soon as it goes on.
  equippedSlotIndex = i;
  IsEquipping = false;
}

void CardsHandler::SlotButton(int index) {
  if (index < 0 || index >= static_cast<int>(equipSlots.size())) return;
  if (CardPanel* panel = CardPanel::GetInstance()) {
    panel->ShowPanel(equipSlots[static_cast<size_t>(index)]._card, this);
  }
}

void CardsHandler::InterruptEquipping() {
  // With the card gone, the waiting routine resumes, places nothing and restores the screen.
  equippedCard = nullptr;
  IsEquipping = false;
}

void CardsHandler::UnquipItem(Card* card) {
  if (!card) return;
  for (EquipSlot& slot : equipSlots) {
    // Compares IDs and not addresses, so a copy of the card finds its slot too.
    if (SameCard(slot._card, card)) {
      slot.UnequipCard();
      CardChanged();
      return;
    }
  }
}

// --- screens ---

void CardsHandler::UpdateUI() {
  for (const auto& view : spawnedCards) {
    if (view) view->UpdateUI();
  }
  for (EquipSlot& slot : equipSlots) slot.UpdateUI();
  const int32_t steps = static_cast<int32_t>(buyUpgradeNeeededCardCount.size());
  // With 11 steps, level 10 still shows its counter and level 11 reads as the maximum. Views and
  // slots are refreshed above, before this early return.
  if (boughtCardLevel >= steps) {
    if (levelText) levelText->text = "Level MAX";
    if (boughtCardCounterText) boughtCardCounterText->text.clear();
    if (boughtCardCounterSlider) boughtCardCounterSlider->SetValueWithoutNotify(1.0f);
    return;
  }
  const int32_t needed = GetNeededCardCount();
  if (levelText) levelText->text = "Level " + std::to_string(boughtCardLevel + 1);
  if (boughtCardCounterText) {
    boughtCardCounterText->text = std::to_string(boughtCardCounter) + "/" + std::to_string(needed);
  }
  if (boughtCardCounterSlider) {
    boughtCardCounterSlider->SetValueWithoutNotify(
        needed ? static_cast<float>(boughtCardCounter) / needed : 1.0f);
  }
}

void CardsHandler::UpdatePurchaseUI() {
  const CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  const auto offer = [&](int64_t price, const engine::Ref<engine::TextLabel>& text,
                         const engine::Ref<engine::Button>& button,
                         const engine::Ref<engine::SceneObject>& cover) {
    if (text) text->text = Helpers::NumberExtensions::ToUnitString(price);
    // Without a wallet both offers count as too expensive: button off, cover on.
    const bool affordable = wallet && wallet->CanBuy(static_cast<float>(price), buyCurrencyType);
    if (button) button->SetInteractable(affordable);
    Show(cover, !affordable);
  };
  offer(buyPrice1, priceText1, purchaseButton1, purchaseCover1);
  offer(buyPrice2, priceText2, purchaseButton2, purchaseCover2);
}

bool CardsHandler::IsRemindable() const {
  const bool freeSlot = std::any_of(equipSlots.begin(), equipSlots.end(),
                                    [](const EquipSlot& s) { return s.isEmpty && !s.isLocked; });
  if (!freeSlot || !cards) return false;
  // Looks for a card the player has obtained but not equipped; together with the free slot it
  // makes a reminder worthwhile.
  return std::any_of(cards->cards.begin(), cards->cards.end(),
                     [](const Card& card) { return !card.IsLocked() && !card.IsEquipped; });
}

void CardsHandler::TriggerSlotRemind() {
  for (EquipSlot& slot : equipSlots) {
    if (slot.isEmpty) {
      slot.TriggerRemind();
      return;
    }
  }
}

void CardsHandler::OnCardPurchased(int index) {
  if (cardsScrollBar && cardsScrollBar->content) {
    // Ends any scrolling still under way before the list is put back to its top, where the bought
    // card is about to appear.
    cardsScrollBar->StopMovement();
    engine::RectTransform& content = *cardsScrollBar->content;
    content.SetAnchoredPosition({content.anchoredPosition().x, 0.0f});
  }
  if (index < 0 || index >= static_cast<int>(spawnedCards.size())) return;
  if (const auto& view = spawnedCards[static_cast<size_t>(index)]) {
    // Changes the order on screen only. The order of spawnedCards stays that of the table, so
    // indexes remain valid.
    view->transform().SetSiblingIndex(0);
  }
}

void CardsHandler::CardChanged() {
  CallAll(OnCardChanged);
}

CardBehaviour* CardsHandler::ViewOf(const Card& card) const {
  for (const auto& view : spawnedCards) {
    // Compares by card ID; a view without a card is passed over.
    if (view && view->card() && *view->card() == card) return view.get();
  }
  return nullptr;
}

// --- storing ---

void CardsHandler::Save() const {
  Helpers::SerializedList<Card::SaveUnit> levels;
  for (const auto& view : spawnedCards) {
    // Written in view order, because Load assigns the entries by position and does not look at
    // their IDs.
    if (view && view->card()) levels.Add(view->GetSaveUnit());
  }
  levels.Save(Key(SaveLoadManager::cardLevels));
  SaveLoadManager::SetCardCounter(Key(SaveLoadManager::boughtCards), boughtCardCounter,
                                  boughtCardLevel);
  Helpers::SerializedList<int32_t> equipped;
  // One entry per slot, -1 for an empty one. Load uses the number as a table index, so a card's ID
  // has to equal its position in the table.
  for (const EquipSlot& slot : equipSlots) equipped.Add(slot.isEmpty ? -1 : slot.CardID());
  equipped.Save(Key(SaveLoadManager::equippedCards));
}

void CardsHandler::Load() {
  Helpers::SerializedList<Card::SaveUnit> levels;
  levels.Load(Key(SaveLoadManager::cardLevels));
  if (levels.Count() > static_cast<int>(spawnedCards.size())) {
    engine::Log::Error("stored card levels list " + std::to_string(levels.Count()) +
                       " cards, the table has " + std::to_string(spawnedCards.size()) +
                       "; the extra entries are ignored");
  }
  for (size_t i = 0; i < spawnedCards.size(); ++i) {
    if (!spawnedCards[i]) continue;
    const bool stored = static_cast<int>(i) < levels.Count();
    // Cards without an entry are reset: with 12 entries and 15 views, cards 12 to 14 go back to
    // level 0 and no copies.
    spawnedCards[i]->Load(stored ? &levels.list[i] : nullptr);
  }
  const auto [counter, level] = SaveLoadManager::GetCardCounter(Key(SaveLoadManager::boughtCards));
  boughtCardCounter = counter;
  boughtCardLevel = level;
  const float steps = static_cast<float>(buyUpgradeNeeededCardCount.size());
  // The position is not stored but worked out from the level, as after a purchase. An empty step
  // list counts as full progress, which avoids dividing by zero.
  boughtCardPosition =
      maxBoughtCardPosition *
      std::clamp(steps > 0 ? static_cast<float>(boughtCardLevel) / steps : 1.0f, 0.0f, 1.0f);

  Helpers::SerializedList<int32_t> equipped;
  equipped.Load(Key(SaveLoadManager::equippedCards));
  // Locks must be current before the slots are filled, because EquipCard does nothing on a locked
  // slot.
  CheckUnlockedSlots();
  for (size_t i = 0; i < equipSlots.size(); ++i) {
    const int32_t id = i < equipped.list.size() ? equipped.list[i] : -1;
    // A slot missing from the save counts as -1, and an index outside the table gives null; both
    // leave the slot empty.
    Card* card = id != -1 ? GetCard(id) : nullptr;
    // A damaged save may name one card twice; it is worn once.
    if (card && !card->IsEquipped) {
      equipSlots[i].EquipCard(card, *this, false, false);
    } else {
      equipSlots[i].UnequipCard();
    }
  }
  watchedRewardedCount =
      SaveLoadManager::GetCardWatchedRewardedCount(Key(SaveLoadManager::watchedRewardedForCards));
}

void CardsHandler::CheckUnlockedSlots() {
  // The lock is a snapshot of the level at this moment, so it has to be taken again after the
  // level changes.
  for (EquipSlot& slot : equipSlots) slot.SetLocked();
}

}  // namespace Tarn::Cards
