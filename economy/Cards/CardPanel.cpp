/*
 * Shows one card in detail and passes the player's choices on to the cards handler. ShowPanel
 * binds card and handler, then UpdateUI redraws everything from them; Enhance changes the card and
 * redraws, while Equip and Unequip leave the slot work to the handler and close the panel. The
 * open flag is kept apart from the frame's visibility, because the frame stays up briefly while
 * the hide animation plays.
 */
#include "economy/Cards/CardPanel.h"

#include <cstdio>
#include <string>

#include "economy/Cards/CardsHandler.h"
#include "engine/core/Engine.h"
#include "foundations/Helpers/NumberExtensions.h"

namespace Tarn::Cards {

engine::Ref<CardPanel> CardPanel::Instance;

namespace {

constexpr float kCloseSeconds = 0.1f;

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string OneDecimal(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

}  // namespace

// --- Stat ---

void CardPanel::Stat::Set(const Card& card) {
  // Leaves the row as it is, so UpdateUI has to hide the rows first.
  if (!HasAll(card.StatType(), type)) return;
  Show(gameObject, true);
  if (!valueText) return;
  float value = 0;
  switch (type) {
    case CardStatType::damage:
      value = card.Damage();
      break;
    case CardStatType::defence:
      value = card.Defence();
      break;
    case CardStatType::duration:
      value = card.Duration();
      break;
    case CardStatType::coolDown:
      value = card.CoolDown();
      break;
    case CardStatType::effect:
      value = card.Effect();
      break;
    default:
      // Reached by a type with no single value to print, such as count: the row stays visible with
      // blank text.
      valueText->text.clear();
      return;
  }
  valueText->text =
      isUsingUnitText ? Helpers::NumberExtensions::ToUnitString(value) : OneDecimal(value);
}

void CardPanel::Stat::Hide() {
  Show(gameObject, false);
}

// --- CardPanel ---

CardPanel* CardPanel::GetInstance() {
  if (!Instance) Instance = engine::CurrentWorld().FindComponent<CardPanel>();
  return Instance.get();
}

void CardPanel::OnCreated() {
  // The first panel created stays registered; a second one does not replace it.
  if (!Instance) Instance = this;
}

void CardPanel::OnDestroyed() {
  // Another panel's destruction must not clear the registered one.
  if (Instance.get() == this) Instance = nullptr;
}

void CardPanel::ShowPanel(Card* card, CardsHandler* cardsHandler) {
  if (!card || CardsHandler::IsEquipping) return;
  isActive_ = true;
  _card = card;
  _cardsHandler = cardsHandler;
  UpdateUI();
  Show(frame, true);
  if (anim) anim->SetTrigger("show");
}

void CardPanel::UpdateUI() {
  if (!_card) return;
  const Card& card = *_card;
  // Set only shows rows, so without this pass the values of the previous card would stay visible.
  for (Stat& row : stats) row.Hide();
  for (Stat& row : stats) row.Set(card);
  if (icon) icon->sprite = card.Icon();
  for (const auto& bg : iconBGs) Show(bg, false);
  for (const auto& bg : nameBGs) Show(bg, false);

  CardsHandler* handler = _cardsHandler.get();
  if (card.IsLocked()) {
    if (equipButton) equipButton->SetInteractable(false);
    Show(upgradeHolder, false);
  } else {
    Show(upgradeHolder, true);
    const int32_t needed = handler ? handler->GetNeededCard(card) : 0;
    if (needed != 0) {
      if (upgradeCardCountText) {
        upgradeCardCountText->text =
            std::to_string(card.CardCount()) + "/" + std::to_string(needed);
      }
      if (card.CardCount() >= needed) {
        Show(upgradeNormalHolder, false);
        Show(upgradeFullHolder, true);
      } else {
        Show(upgradeNormalHolder, true);
        Show(upgradeFullHolder, false);
        if (upgradeCardSlider) {
          // The cast comes before the division, so 3 of 4 copies give 0.75 and not 0.
          upgradeCardSlider->SetValueWithoutNotify(static_cast<float>(card.CardCount()) / needed);
        }
      }
    } else {
      Show(upgradeNormalHolder, false);
      Show(upgradeFullHolder, false);
      if (upgradeCardCountText) upgradeCardCountText->text.clear();
    }
    // Space means an unlocked slot, filled or not, since equipping replaces the card in it.
    if (equipButton) equipButton->SetInteractable(handler && handler->IsThereSpace());
  }
  if (equipButton) equipButton->sceneObject().SetActive(!card.IsEquipped);
  Show(unequipButton, card.IsEquipped);
  const int32_t needed = handler ? handler->GetNeededCard(card) : 0;
  // Also covers the locked card: with no copies it cannot meet a need above 0.
  if (enhanceButton) enhanceButton->SetInteractable(needed != 0 && card.CardCount() >= needed);

  const auto rarity = static_cast<size_t>(card.Rarity());
  if (rarity < iconBGs.size()) Show(iconBGs[rarity], true);
  if (rarity < nameBGs.size()) Show(nameBGs[rarity], true);
  if (nameText) nameText->text = card.Name();
  if (descriptionText) descriptionText->text = card.Description();
  if (levelText) levelText->text = std::to_string(card.Level() + 1);
}

void CardPanel::Enhance() {
  if (!_card) return;
  CardsHandler* handler = _cardsHandler.get();
  if (handler) {
    // Both arguments are worked out from the current level before LevelUp raises it. LevelUp
    // itself decides whether the card can pay.
    _card->LevelUp(handler->GetNeededCard(*_card), handler->IsCardMaxedOut(*_card));
    handler->UpdateUI();
  }
  if (upgradeFX) upgradeFX->Play();
  // Raised after the level change, so that listeners which redraw or save see the new level.
  if (handler) handler->CardChanged();
  UpdateUI();
}

void CardPanel::Equip() {
  if (CardsHandler* handler = _cardsHandler.get()) handler->EquipItem(_card);
  Close();
}

void CardPanel::Unequip() {
  if (CardsHandler* handler = _cardsHandler.get()) handler->UnquipItem(_card);
  Close();
}

void CardPanel::Close() {
  // Cleared before the routine starts. If ShowPanel sets it again within the 0.1 second wait,
  // CloseEnum finds it true and leaves the frame up.
  isActive_ = false;
  if (anim) anim->SetTrigger("hide");
  StartRoutine(CloseEnum());
}

engine::Routine CardPanel::CloseEnum() {
  co_await engine::WaitRealSeconds{kCloseSeconds};
  // Opened again meanwhile: stay open.
  if (!isActive_) Show(frame, false);
}

}  // namespace Tarn::Cards
