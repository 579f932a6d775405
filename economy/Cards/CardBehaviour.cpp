/*
 * Keeps the on-screen view of one card in step with a Card it points to but does not own. SetCard
 * binds card and handler and draws; UpdateUI copies the card's values into labels, covers and bar,
 * so a later change to the card shows only after another call. The handler supplies the copies the
 * next level needs, and a press hands both to the detail panel.
 */
#include "economy/Cards/CardBehaviour.h"

#include <string>

#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "foundations/Helpers/BehaviourExtensions.h"

namespace Tarn::Cards {

namespace {

constexpr float kAnimatorOffAfter = 1.0f;

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void CardBehaviour::OnStarted() {
  if (!anim) return;
  engine::Component& runner =
      _cardsHandler ? *_cardsHandler : static_cast<engine::Component&>(*this);
  Helpers::BehaviourExtensions::SetEnabledDelayed(engine::Ref<engine::Component>(anim.get()), false,
                                                  runner, kAnimatorOffAfter);
}

void CardBehaviour::SetCard(Card* card, CardsHandler* cardsHandler) {
  _card = card;
  // Stored before UpdateUI, which asks the handler for the needed copies; without a handler the
  // need counts as 0 and the bar is hidden.
  _cardsHandler = cardsHandler;
  UpdateUI();
  if (card) SetRareness(card->Rarity());
}

void CardBehaviour::UpdateUI() {
  if (!_card) return;
  SetLocked(_card->IsLocked());
  Show(equippedCover, _card->IsEquipped);
  if (icon) icon->sprite = _card->Icon();
  if (nameText) nameText->text = _card->Name();
  if (levelText) levelText->text = std::to_string(_card->Level() + 1);
  const int32_t needed = _cardsHandler ? _cardsHandler->GetNeededCard(*_card) : 0;
  const bool ready = needed != 0 && _card->CardCount() >= needed;
  Show(readyToUpgrade, ready);
  Show(normalUpgrade, !ready);
  if (needed != 0) {
    if (upgradeText) {
      upgradeText->text = std::to_string(_card->CardCount()) + "/" + std::to_string(needed);
    }
    if (upgradeSlider) {
      upgradeSlider->SetValueWithoutNotify(static_cast<float>(_card->CardCount()) / needed);
    }
  } else {
    if (upgradeText) upgradeText->text.clear();
    if (upgradeSlider) upgradeSlider->SetValueWithoutNotify(0.0f);
    // Must come after SetLocked above, which shows this holder for an unlocked card.
    Show(upgradeHodler, false);
  }
}

// Call after SetCard: its UpdateUI would bring the equipped cover and the upgrade holder back.
void CardBehaviour::SetAsBought() {
  SetLocked(false);
  Show(equippedCover, false);
  if (levelText) levelText->sceneObject().SetActive(false);
  Show(upgradeHodler, false);
  for (const auto& object : hideObjectsWhenItsBought) Show(object, false);
}

void CardBehaviour::SetLocked(bool value) {
  Show(lockCover, value);
  Show(upgradeHodler, !value);
}

void CardBehaviour::AddCard(int32_t amount) {
  if (_card) _card->AddCard(amount);
  UpdateUI();
}

void CardBehaviour::SetRareness(CardRarity rarity) {
  for (const auto& frame : rarenesses) Show(frame, false);
  const auto index = static_cast<size_t>(rarity);
  // A rarity without a frame in the list leaves all frames hidden.
  if (index < rarenesses.size()) Show(rarenesses[index], true);
}

void CardBehaviour::OnClicked() {
  if (CardPanel* panel = CardPanel::GetInstance()) panel->ShowPanel(_card, _cardsHandler.get());
}

void CardBehaviour::Load(const Card::SaveUnit* saved) {
  // Changes the card only; the view shows it after the next UpdateUI.
  if (_card) _card->Load(saved);
}

}  // namespace Tarn::Cards
