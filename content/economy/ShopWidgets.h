#pragma once
// Building blocks of the between-runs screens: rarity colours, a panel with a ribbon and a
// visible close control, a price pill with its coin, and an element that swallows presses so
// they never reach what lies under it (the start panel, which starts the run on a press).
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/stage/StageWidgets.h"
#include "economy/Cards/Card.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace content {

glm::vec4 RarityColour(Tarn::Cards::CardRarity rarity);

// Takes pointer presses on its element and does nothing with them.
class PressSink : public engine::Component, public engine::PointerDownHandler {
 public:
  void OnPointerDown(const engine::PointerEvent&) override {}
};

// A full-screen dimmed layer (which swallows presses) with a rounded card of `size` in the
// middle, a ribbon titled `title`, and a round close button at the card's top right.
struct ShopPanel {
  engine::RectTransform* root = nullptr;
  engine::RectTransform* card = nullptr;
  engine::Button* close = nullptr;
};
ShopPanel BuildShopPanel(const std::string& name, engine::RectTransform& parent,
                         const std::string& title, glm::vec2 size, glm::vec4 ribbon,
                         std::function<void()> onClose);

// A pill with a coin and a price label; answers the label.
engine::TextLabel& PricePill(engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 at,
                             glm::vec2 size, float fontSize);

// A dark, rounded cover over the whole element (shown while a control cannot be used).
engine::RectTransform& Cover(const std::string& name, engine::RectTransform& over,
                             float alpha = 0.55f);

}  // namespace content
