#pragma once
// The cards screen: the two pack offers with the shop level bar, the equip slots, and the
// scrolling collection of every card; the bought-cards panel that shows a purchase; and the
// card detail panel. Builds the cards handler and the detail panel with the designer's table.
#include <functional>

#include "content/economy/EconomyData.h"
#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "engine/ui/RectTransform.h"

namespace content {

// Answers the screen's root (hidden). The bought-cards panel and the detail panel are laid
// over it under `design`.
engine::RectTransform& BuildCardsScreen(engine::RectTransform& design, const CardShopData& shop,
                                        const CardsData& cards, Tarn::Cards::CardsHandler& handler,
                                        std::function<void()> onClose);
void BuildBoughtCardsPanel(engine::RectTransform& design, Tarn::Cards::CardsHandler& handler);
void BuildCardDetailPanel(engine::RectTransform& design, Tarn::Cards::CardPanel& panel);

// The card view every grid copies.
engine::TemplateOf<Tarn::Cards::CardBehaviour> CardViewTemplate();

}  // namespace content
