/*
 * Works through the purchases on a start screen one frame at a time, without a stored plan. Each
 * shopping frame has Choose work out the next want from the current game state, and Press then has
 * Reach bring up the right screen before the button itself is tapped. A purchase can therefore
 * take several calls, and a refused tap is simply tried again. When nothing is wanted or the
 * budget is spent, CloseAll takes the open panels down layer by layer.
 */
#include "app/AutoplayShopper.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "content/economy/ShopMenu.h"
#include "economy/Cards/CardBehaviour.h"
#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "economy/CurrenciesHandler.h"
#include "economy/IncrementalHandler.h"
#include "economy/Stats/StatsHandler.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "presentation/InfoPanel.h"
#include "stage/InGameUI.h"

namespace app {
namespace {

using Tarn::Cards::Card;
using Tarn::Cards::CardsHandler;

// A new start screen is looked at for this many frames before the first press.
constexpr int kSettleFrames = 10;

bool Shown(const engine::SceneObject* object) {
  return object && object->activeInHierarchy();
}

std::optional<glm::vec2> CentreOf(const engine::SceneObject* object) {
  if (!Shown(object)) return std::nullopt;
  const auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const auto corners = rect->ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

bool Usable(const engine::Button* button) {
  return button && button->IsInteractable() && Shown(&button->sceneObject());
}

// Matches the exact name of the button's scene object, so renaming one in the scene breaks the
// lookup. Visibility is not checked here; CentreOf does that before a tap.
engine::Button* NamedButton(const engine::SceneObject* under, std::string_view name) {
  if (!under) return nullptr;
  for (auto* button : under->GetComponentsInChildren<engine::Button>()) {
    if (button->sceneObject().name() == name) return button;
  }
  return nullptr;
}

bool TapObject(const engine::SceneObject* object, const AutoplayShopper::Tap& tap) {
  const auto centre = CentreOf(object);
  return centre && tap(*centre);
}

bool TapNamed(const engine::SceneObject* under, std::string_view name,
              const AutoplayShopper::Tap& tap) {
  const engine::Button* button = NamedButton(under, name);
  return button && TapObject(&button->sceneObject(), tap);
}

content::ShopMenu* Menu() {
  return content::ShopMenu::instance.get();
}

bool StatsOpen() {
  return Menu() && Shown(Menu()->statsPanel.get());
}

bool CardsOpen() {
  return Menu() && Shown(Menu()->cardsScreen.get());
}

// The best owned card no slot holds: rarest, then highest level, then first in the table.
Card* BestLooseCard(CardsHandler& cards) {
  Card* best = nullptr;
  for (Card& card : cards.cards->cards) {
    if (card.IsLocked() || card.IsEquipped) continue;
    // Strict comparisons leave the earlier card in place on a full tie. Rarity 3 at level 1 beats
    // rarity 2 at level 9, since level only decides between equal rarities.
    if (!best || card.Rarity() > best->Rarity() ||
        (card.Rarity() == best->Rarity() && card.Level() > best->Level())) {
      best = &card;
    }
  }
  return best;
}

int FreeSlot(const CardsHandler& cards) {
  for (size_t i = 0; i < cards.equipSlots.size(); ++i) {
    if (cards.equipSlots[i].isEmpty && !cards.equipSlots[i].isLocked) return static_cast<int>(i);
  }
  return -1;
}

const engine::SceneObject* SlotObject(const CardsHandler& cards, int slot) {
  const auto& icon = cards.equipSlots[static_cast<size_t>(slot)].icon;
  if (!icon || !icon->transform().parent()) return nullptr;
  return &icon->transform().parent()->sceneObject();
}

}  // namespace

bool AutoplayShopper::BeforeStart(const Tap& tap) {
  const InGameUI* stage = InGameUI::instance;
  if (!stage || !Menu()) return false;
  // The stage's address serves only as a mark of which start screen this is; it is compared and
  // never dereferenced. A new one resets the budget, the wait and done_.
  if (startScreen_ != stage) {
    startScreen_ = stage;
    tapsLeft_ = kTapBudget;
    settle_ = kSettleFrames;
    done_ = false;
    // Nothing to buy: start at once, exactly as a bot that does not shop would.
    if (Choose().want == Want::Nothing) done_ = true;
  }
  if (done_) return false;
  // The wait lasts ten calls, counting the one that set settle_, so the first press can come on
  // the eleventh.
  if (settle_ > 0) {
    --settle_;
    return true;
  }
  if (tapsLeft_ <= 0) {
    // Something keeps refusing the presses: leave the shop rather than never start, and give
    // up on closing it too after as many tries again.
    done_ = tapsLeft_ <= -kTapBudget || !CloseAll(tap);
    // Below zero tapsLeft_ counts closing attempts: there are 300 of them from 0 down, and at -300
    // the short circuit above ends the shopping without calling CloseAll.
    if (!done_) --tapsLeft_;
    return !done_;
  }
  const Choice choice = Choose();
  if (choice.want == Want::Nothing) {
    done_ = !CloseAll(tap);
    return !done_;
  }
  // A step that reports false, such as waiting for the bought cards, costs no budget.
  if (Press(choice, tap)) --tapsLeft_;
  return true;
}

AutoplayShopper::Choice AutoplayShopper::Choose() const {
  // A pop-up (the shop's level rising) is read and closed first.
  if (const InfoPanel* info = InfoPanel::GetInstance(); info && Shown(info->panel.get())) {
    return {Want::Dismiss, -1, 0};
  }
  CardsHandler* cards = CardsHandler::GetInstance();
  if (cards && cards->boughtCardPanel && Shown(cards->boughtCardPanel.get())) {
    // Waiting for the cards to be shown, or for the panel to go after COLLECT.
    return {Want::Collect, -1, 0};
  }
  const CurrenciesHandler* wallet = CurrenciesHandler::GetInstance();
  if (!wallet) return {};
  Choice best;
  const auto offer = [&best](Want want, int index, float price) {
    // Only a lower price replaces the choice, so the order of the blocks below settles ties: an
    // upgrade at 50 stays ahead of a stat at 50, but gives way to a pack at 40.
    if (best.want == Want::Nothing || price < best.price) best = {want, index, price};
  };
  if (const IncrementalHandler* upgrades = IncrementalHandler::instance) {
    for (size_t i = 0; i < upgrades->incrementals.size(); ++i) {
      // From the balance, not the button: on a start screen's first frame the buttons may not
      // have been refreshed yet.
      const auto& entry = upgrades->incrementals[i];
      if (entry.button && wallet->CanBuy(entry.price, CurrencyTypes::Coins)) {
        offer(Want::Upgrade, static_cast<int>(i), entry.price);
      }
    }
  }
  if (const auto* stats = Tarn::Stats::StatsHandler::GetInstance()) {
    for (size_t i = 0; i < stats->stats.size(); ++i) {
      const auto& row = stats->stats[i];
      if (row.CanBuy() && wallet->CanBuy(row.price, stats->BuyCurrencyType)) {
        offer(Want::Stat, static_cast<int>(i), row.price);
      }
    }
  }
  if (cards && wallet->CanBuy(static_cast<float>(cards->buyPrice1), cards->buyCurrencyType)) {
    offer(Want::Pack, 0, static_cast<float>(cards->buyPrice1));
  }
  // Equipping has no price to compare, so it is considered only after no purchase was found.
  if (best.want == Want::Nothing && cards && FreeSlot(*cards) >= 0 && BestLooseCard(*cards)) {
    best.want = Want::Equip;
  }
  return best;
}

// Moves one screen closer to where the want can be served, and answers false once nothing is in
// the way. True means the trip is still going on, even if this frame's tap was held back. Closing
// comes before opening: for a stat with the cards screen up, that screen is closed first and a
// later call opens the stats panel.
bool AutoplayShopper::Reach(Want want, const Tap& tap) {
  content::ShopMenu* menu = Menu();
  const bool needStats = want == Want::Stat;
  if (want == Want::Dismiss) return false;
  const bool needCards = want == Want::Pack || want == Want::Equip || want == Want::Collect;
  // Each branch is a step on the way: the purchase waits until the right screen is up.
  if (StatsOpen() && !needStats) {
    TapNamed(menu->statsPanel.get(), "Close Button", tap);
  } else if (CardsOpen() && !needCards) {
    TapNamed(menu->cardsScreen.get(), "Close Button", tap);
  } else if (needStats && !StatsOpen()) {
    TapNamed(menu->menu.get(), "Stats Button", tap);
  } else if (needCards && !CardsOpen()) {
    TapNamed(menu->menu.get(), "Cards Button", tap);
  } else {
    return false;
  }
  return true;
}

// The choice must come from Choose in the same frame. Its index and the handlers behind it were
// checked there and are used here without another look.
bool AutoplayShopper::Press(Choice choice, const Tap& tap) {
  if (Reach(choice.want, tap)) return true;
  switch (choice.want) {
    case Want::Upgrade: {
      const auto& entry =
          IncrementalHandler::instance->incrementals[static_cast<size_t>(choice.index)];
      return TapObject(&entry.button->sceneObject(), tap);
    }
    case Want::Stat: {
      const auto& row =
          Tarn::Stats::StatsHandler::GetInstance()->stats[static_cast<size_t>(choice.index)];
      return row.statUI && row.statUI->holdButton &&
             TapObject(&row.statUI->holdButton->sceneObject(), tap);
    }
    case Want::Pack: {
      CardsHandler* cards = CardsHandler::GetInstance();
      return cards->purchaseButton1 && TapObject(&cards->purchaseButton1->sceneObject(), tap);
    }
    case Want::Collect: {
      CardsHandler* cards = CardsHandler::GetInstance();
      // The panel can be up before its button is ready; false then makes the shopper wait without
      // spending budget.
      if (!cards->boughtCardPanelActive || !Shown(cards->boughtCardButton.get())) return false;
      return TapNamed(cards->boughtCardButton.get(), "Collect Button", tap);
    }
    case Want::Equip:
      return EquipStep(tap);
    case Want::Dismiss:
      return TapNamed(InfoPanel::GetInstance()->panel.get(), "OK Button", tap);
    case Want::Nothing:
      break;
  }
  return false;
}

// Equipping takes several frames: the card's view leads to the detail panel, its equip button to
// equip mode, and then the free slot is tapped. The furthest step is tested first, so each call
// picks up from whatever state the game is in.
bool AutoplayShopper::EquipStep(const Tap& tap) {
  CardsHandler* cards = CardsHandler::GetInstance();
  Card* card = BestLooseCard(*cards);
  const int slot = FreeSlot(*cards);
  if (!card || slot < 0) return false;
  if (CardsHandler::IsEquipping) return TapObject(SlotObject(*cards, slot), tap);
  Tarn::Cards::CardPanel* detail = Tarn::Cards::CardPanel::GetInstance();
  if (detail && detail->IsActive()) {
    if (Tarn::Cards::SameCard(detail->card(), card) && Usable(detail->equipButton.get())) {
      return TapObject(&detail->equipButton->sceneObject(), tap);
    }
    return TapNamed(detail->frame.get(), "Close Button", tap);
  }
  // Its view in the collection, scrolled into sight first.
  const engine::SceneObject* view = nullptr;
  for (const auto& candidate : cards->spawnedCards) {
    if (candidate && Tarn::Cards::SameCard(candidate->card(), card))
      view = &candidate->sceneObject();
  }
  const engine::ScrollView* scroll = cards->cardsScrollBar.get();
  const auto centre = CentreOf(view);
  if (!scroll || !centre) return false;
  const auto corners =
      engine::RectOf(const_cast<engine::SceneObject&>(scroll->sceneObject())).ScreenCorners();
  // min and max make the order of the corners irrelevant. The inset of 60 keeps a card at the very
  // edge from counting as in sight: with edges at 100 and 700, a centre from 160 to 640 is tapped
  // and one at 120 scrolls.
  const float low = std::min(corners[0].y, corners[2].y) + 60.0f;
  const float high = std::max(corners[0].y, corners[2].y) - 60.0f;
  if (centre->y >= low && centre->y <= high) return tap(*centre);
  auto& input = engine::Input();
  const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
  // The scroll event carries no position, so the pointer is put over the list first.
  input.InjectPointerMove(middle);
  // The wheel towards the user brings what lies below into view.
  input.InjectScroll({0.0f, centre->y < low ? -1.0f : 1.0f});
  return true;
}

// Closes one layer per call, in the order pop-up, equip mode, detail panel, bought cards, then
// screens. True means something was still open, whether or not the tap got through; false lets
// BeforeStart finish.
bool AutoplayShopper::CloseAll(const Tap& tap) {
  if (const InfoPanel* info = InfoPanel::GetInstance(); info && Shown(info->panel.get())) {
    TapNamed(info->panel.get(), "OK Button", tap);
    return true;
  }
  CardsHandler* cards = CardsHandler::GetInstance();
  if (cards && CardsHandler::IsEquipping) {
    TapNamed(cards->equippingCardHolder.get(), "Cancel Equip", tap);
    return true;
  }
  if (auto* detail = Tarn::Cards::CardPanel::GetInstance(); detail && detail->IsActive()) {
    TapNamed(detail->frame.get(), "Close Button", tap);
    return true;
  }
  if (cards && cards->boughtCardPanel && Shown(cards->boughtCardPanel.get())) {
    if (cards->boughtCardPanelActive)
      TapNamed(cards->boughtCardButton.get(), "Collect Button", tap);
    return true;
  }
  // Any screen still open is closed; an upgrade needs none.
  return Reach(Want::Upgrade, tap);
}

}  // namespace app
