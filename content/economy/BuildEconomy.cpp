/*
 * Puts the shop together for a stage scene: it creates one "Economy" object carrying the managers,
 * then builds the screens and gives the managers pointers into them. The managers come first
 * because the builders fill their fields and the button callbacks keep references to them.
 * ShopMenu is the hub: it receives the panels, badge and key handlers that its open and close
 * methods are wired to.
 */
#include "content/economy/BuildEconomy.h"

#include "content/economy/CardsScreen.h"
#include "content/economy/EconomyData.h"
#include "content/economy/ShopMenu.h"
#include "content/economy/StatsScreen.h"
#include "content/economy/UpgradeDock.h"
#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "economy/IncrementalHandler.h"
#include "economy/PermanentBoosts.h"
#include "economy/Stats/StatsHandler.h"
#include "engine/core/Engine.h"
#include "persistence/RemoteHelper.h"
#include "presentation/PanelKeys.h"

namespace content {

namespace {

// Binds a ShopMenu method to a button. The closure holds a Ref and tests it on each press, so a
// press after the menu is gone does nothing.
std::function<void()> OnMenu(ShopMenu& menu, void (ShopMenu::*act)()) {
  return [owner = engine::Ref<ShopMenu>(&menu), act] {
    if (owner) (owner.get()->*act)();
  };
}

}  // namespace

void BuildEconomy(engine::RectTransform& design, InGameUI& ui) {
  const ShopData& shop = LoadShopData();
  const StatsData& stats = LoadStatsData();
  const CardsData& cards = LoadCardsData();

  engine::SceneObject& managers = engine::CreateObject("Economy");
  auto& menu = managers.AddComponent<ShopMenu>();
  auto& upgrades = managers.AddComponent<IncrementalHandler>();
  auto& statsHandler = managers.AddComponent<Tarn::Stats::StatsHandler>();
  auto& cardsHandler = managers.AddComponent<Tarn::Cards::CardsHandler>();
  auto& detail = managers.AddComponent<Tarn::Cards::CardPanel>();
  managers.AddComponent<PermanentBoosts>();

  if (ui.tapToStartPanel) {
    engine::RectTransform& start = engine::RectOf(*ui.tapToStartPanel);
    // Has to run before the key list below, which walks upgrades.incrementals for the dock's
    // buttons.
    BuildUpgradeDock(start, shop, upgrades);
    const MenuButtons buttons = BuildMenuButtons(start, OnMenu(menu, &ShopMenu::OpenStats),
                                                 OnMenu(menu, &ShopMenu::OpenCards));
    menu.menu = &buttons.menu->sceneObject();
    menu.reminderBadge = &buttons.reminderBadge->sceneObject();
    menu.keysHint = buttons.keysHint;
    if (auto* keys = ui.tapToStartPanel->GetComponent<PanelKeys>()) {
      // Left to right along the bottom of the screen.
      keys->buttons = {buttons.stats};
      for (const auto& entry : upgrades.incrementals)
        keys->buttons.emplace_back(entry.button.get());
      keys->buttons.emplace_back(buttons.cards);
      // Index 0 is the stats button, so 1 lands on the first upgrade, or on the cards button when
      // there are no upgrades.
      keys->defaultButton = 1;
      keys->focusOnRequest = true;
      keys->stickMoves = true;
      menu.startKeys = keys;
    }
  }
  // A tuning folder's upgrade document is meant to be played with.
  if (RemoteHelper::GetInstance().IsReplaced(RemoteHelper::Document::IncrementalUnits)) {
    upgrades.SyncRemote();
  }
  menu.statsPanel =
      &BuildStatsScreen(design, stats, statsHandler, OnMenu(menu, &ShopMenu::CloseStats))
           .sceneObject();
  menu.cardsScreen = &BuildCardsScreen(design, shop.cards, cards, cardsHandler,
                                       OnMenu(menu, &ShopMenu::CloseCards))
                          .sceneObject();
  // BuildCardsScreen adds its PanelKeys to the root it returns, which is why the lookup works on
  // that same object.
  menu.cardsKeys = menu.cardsScreen->GetComponent<PanelKeys>();
  BuildBoughtCardsPanel(design, cardsHandler);
  BuildCardDetailPanel(design, detail);
}

}  // namespace content
