/*
 * Builds the shared pieces of the shop screens out of the stage widgets. Each builder creates its
 * elements under the given parent and returns a reference or pointers into them, so the caller
 * fills in the content and decides when to show it. Decorative shapes are taken out of press
 * detection, which leaves presses to the controls and to the dimmed layer behind a panel.
 */
#include "content/economy/ShopWidgets.h"

#include <utility>

namespace content {

using namespace ui_palette;

glm::vec4 RarityColour(Tarn::Cards::CardRarity rarity) {
  switch (rarity) {
    case Tarn::Cards::CardRarity::Common:
      return {0.56f, 0.62f, 0.70f, 1.0f};
    case Tarn::Cards::CardRarity::Uncommon:
      return {0.30f, 0.74f, 0.40f, 1.0f};
    case Tarn::Cards::CardRarity::Rare:
      return {0.25f, 0.55f, 0.95f, 1.0f};
    case Tarn::Cards::CardRarity::Epic:
      return {0.66f, 0.36f, 0.92f, 1.0f};
    case Tarn::Cards::CardRarity::Legendary:
      return {1.00f, 0.66f, 0.12f, 1.0f};
  }
  // Reached only by a value outside the five rarities, which gets a neutral ink colour.
  return kInkSoft;
}

ShopPanel BuildShopPanel(const std::string& name, engine::RectTransform& parent,
                         const std::string& title, glm::vec2 size, glm::vec4 ribbon,
                         std::function<void()> onClose) {
  ShopPanel panel;
  engine::RectTransform& root = Stretched(name, parent);
  AddImage(root, nullptr, kDim);
  // Sits on the full-screen root, so a press beside the card ends here too.
  root.sceneObject().AddComponent<PressSink>();
  panel.root = &root;

  // 12 units larger than the card and 16 lower, so it shows mostly along the bottom edge.
  engine::RectTransform& shadow =
      Element("Card Shadow", root, {0.5f, 0.5f}, {0.0f, -16.0f}, size + glm::vec2(12.0f));
  AddShape(shadow, engine::SpriteShape::RoundedPanel, {0.05f, 0.02f, 0.12f, 0.35f}).raycastTarget =
      false;
  engine::RectTransform& card = Element("Card", root, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  AddShape(card, engine::SpriteShape::RoundedPanel, kCard);
  panel.card = &card;

  // Ribbon and title scale with the panel width: a width of 980 gives a ribbon of 882 and a title
  // box of 686.
  engine::RectTransform& band =
      Element("Ribbon", card, {0.5f, 1.0f}, {0.0f, -10.0f}, {size.x * 0.9f, 130});
  AddShape(band, engine::SpriteShape::RoundedPanel, ribbon).raycastTarget = false;
  ShadowedLabel("Title", band, {0.5f, 0.5f}, {0.0f, 4.0f}, {size.x * 0.7f, 120}, title, 70.0f,
                kWhite, 6.0f);

  ButtonLook close;
  close.color = kRed;
  close.round = true;
  close.caption = "X";
  close.captionSize = 64.0f;
  // The callback is moved into the button, so onClose must not be used after this line.
  panel.close = &AddButton("Close Button", card, {1.0f, 1.0f}, {-20.0f, -20.0f}, {130, 130}, close,
                           std::move(onClose));
  return panel;
}

// Coin and text are laid out from the pill's height. At a height of 60 the coin is 48 across with
// an offset of 33, and the text is inset by 60 to clear it.
engine::TextLabel& PricePill(engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 at,
                             glm::vec2 size, float fontSize) {
  engine::RectTransform& pill = Element("Price", parent, anchor, at, size);
  AddShape(pill, engine::SpriteShape::ToggleTrack, {0.12f, 0.10f, 0.24f, 0.55f}).raycastTarget =
      false;
  engine::RectTransform& coin =
      Element("Coin", pill, {0.0f, 0.5f}, {size.y * 0.55f, 0.0f}, glm::vec2(size.y * 0.8f));
  AddShape(coin, engine::SpriteShape::Coin, kGold).raycastTarget = false;
  engine::RectTransform& text = Stretched("Amount", pill, {size.y * 1.0f, 0.0f, 12.0f, 0.0f});
  // The "0" stands until the caller writes a price through the returned label.
  engine::TextLabel& label = AddLabel(text, "0", fontSize, kWhite);
  label.raycastTarget = false;
  return label;
}

// Only darkens: it takes no presses itself, so whatever it covers must be disabled separately.
engine::RectTransform& Cover(const std::string& name, engine::RectTransform& over, float alpha) {
  engine::RectTransform& cover = Stretched(name, over);
  AddShape(cover, engine::SpriteShape::RoundedPanel, {0.10f, 0.08f, 0.18f, alpha}).raycastTarget =
      false;
  return cover;
}

}  // namespace content
