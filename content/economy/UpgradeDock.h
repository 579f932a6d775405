#pragma once
// The start screen's between-runs menu: the three upgrade buttons (damage, health, income) in a
// dock at the bottom, and the round buttons that open the stats panel and the cards screen.
// It sits on the start panel, so it goes when the run starts; every part of it takes its own
// presses, so only a tap on the playfield starts the run.
#include <functional>

#include "content/economy/EconomyData.h"
#include "economy/IncrementalHandler.h"
#include "engine/ui/RectTransform.h"

namespace content {

struct MenuButtons {
  engine::RectTransform* menu = nullptr;
  engine::RectTransform* reminderBadge = nullptr;
  engine::Button* stats = nullptr;
  engine::Button* cards = nullptr;
  // The line naming the key and the pad button that reach the menu.
  engine::TextLabel* keysHint = nullptr;
};

// Fills the handler's entries with the designer values and their widgets.
void BuildUpgradeDock(engine::RectTransform& startPanel, const ShopData& shop,
                      IncrementalHandler& handler);
MenuButtons BuildMenuButtons(engine::RectTransform& startPanel, std::function<void()> openStats,
                             std::function<void()> openCards);

}  // namespace content
