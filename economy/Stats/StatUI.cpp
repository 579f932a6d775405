/*
 * Shows one stat and reports clicks without changing the stat itself. Init binds the stat,
 * UpdateUI refreshes the level, price and buy control, and Buy only notifies the onPurchased
 * listeners, which carry out the purchase.
 */
#include "economy/Stats/StatUI.h"

#include <string>

#include "economy/CurrenciesHandler.h"
#include "economy/Stats/StatsHandler.h"
#include "engine/core/Log.h"
#include "foundations/Helpers/NumberExtensions.h"

namespace Tarn::Stats {

void StatUI::Init(const Stat& shown) {
  // Only the address is kept, so the stat must outlive this row's use of it.
  stat = &shown;
  if (icon) icon->sprite = shown.Icon();
  if (nameText) nameText->text = shown.Name();
  if (descriptionText) descriptionText->text = shown.Description();
}

void StatUI::UpdateUI(float price, bool canBuy) {
  if (stat && levelMaxedOut) levelMaxedOut->SetActive(stat->Level() >= stat->MaxLevel());
  if (stat && levelText) levelText->text = "Level " + std::to_string(stat->Level());
  if (priceText) priceText->text = Helpers::NumberExtensions::ToUnitString(price);
  const CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  const StatsHandler* handler = StatsHandler::GetInstance();
  const CurrencyTypes currency = handler ? handler->BuyCurrencyType : CurrencyTypes::Coins;
  // Without a wallet the control is disabled, whatever canBuy says.
  SetInteractable(canBuy && wallet && wallet->CanBuy(price, currency));
}

void StatUI::SetFromToTexts(const std::string& fromText, const std::string& toText) {
  if (from) from->text = fromText;
  if (to) to->text = toText;
}

void StatUI::SetInteractable(bool interactable) {
  // A normal button takes precedence; with both assigned, the hold button is left unchanged.
  if (buyButton) {
    buyButton->SetInteractable(interactable);
  } else if (holdButton) {
    holdButton->SetInteractable(interactable);
  } else {
    engine::Log::Error("No button found.");
  }
}

void StatUI::Buy() {
  // Iterating over a copy keeps the loop valid if a listener adds or removes entries.
  const auto listeners = onPurchased;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

void StatUI::OnPurchasedSucceeded() {
  for (const auto& fx : onPurchaseFXs) {
    if (fx) fx->Play();
  }
  for (const auto& animator : onPurchaseAnimators) {
    if (animator) animator->SetTrigger("purchase");
  }
}

}  // namespace Tarn::Stats
