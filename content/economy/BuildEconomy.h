#pragma once
// The between-runs shop of a stage scene: the upgrade dock and the menu buttons on the start
// panel, the stats panel, the cards screen with its bought-cards and detail panels, their
// managers (IncrementalHandler, StatsHandler, CardsHandler, CardPanel), the permanent boosts
// they give the run, and the menu controller that opens and closes the screens.
#include "engine/ui/RectTransform.h"
#include "stage/InGameUI.h"

namespace content {

// `design`: the stage's design space; the screens lie over the start panel and the HUD.
void BuildEconomy(engine::RectTransform& design, InGameUI& ui);

}  // namespace content
