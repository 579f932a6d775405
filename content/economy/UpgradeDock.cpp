/*
 * Lays out the upgrade tiles and the round menu buttons on the start panel and ties them to their
 * callbacks. BuildUpgradeDock sizes the handler's list, copies each designer row into an entry and
 * has BuildTile store that tile's labels, button and cover in the same entry. A press then goes to
 * the handler with the tile's index, and an entry's upgrade event calls back into the handler.
 * BuildMenuButtons keeps nothing itself: it returns pointers to what it made, with the badge
 * hidden and the hint line empty, for the caller to use.
 */
#include "content/economy/UpgradeDock.h"

#include <string>
#include <utility>

#include "content/economy/CardIcons.h"
#include "content/economy/ShopWidgets.h"

namespace content {

using namespace ui_palette;

namespace {

constexpr glm::vec2 kTileSize{320, 250};
constexpr float kTileGap = 30;
// Looked up by the tile's index, so the table needs one colour for each upgrade row in the shop
// data.
constexpr glm::vec4 kTileColours[] = {
    {0.93f, 0.36f, 0.33f, 1.0f}, {0.30f, 0.72f, 0.42f, 1.0f}, {0.98f, 0.66f, 0.16f, 1.0f}};

void BuildTile(engine::RectTransform& dock, int index, const UpgradeData& data,
               IncrementalHandler& handler, IncrementalHandler::Incremental& entry) {
  // Centres the row on the middle tile: indices 0, 1 and 2 give x = -350, 0 and 350. Three tiles
  // and two gaps take 1020 of the dock's 1040 units.
  const float x = (static_cast<float>(index) - 1.0f) * (kTileSize.x + kTileGap);
  ButtonLook look;
  look.color = kTileColours[index];
  engine::Button& button =
      AddButton("Upgrade " + data.name, dock, {0.5f, 0.5f}, {x, 0.0f}, kTileSize, look,
                [owner = engine::Ref<IncrementalHandler>(&handler), index] {
                  // The Ref is tested at press time, not at build time, so a press does nothing
                  // once the handler is gone from it.
                  if (owner) owner->UpgradeButton(index);
                });
  auto& face = engine::RectOf(button.sceneObject());
  engine::RectTransform& icon = Element("Icon", face, {0.0f, 1.0f}, {48.0f, -52.0f}, {64, 64});
  // Pictures and captions lie over the button's face; as raycast targets they would catch presses
  // meant for it.
  AddImage(icon, CardIconSprite(data.icon), kWhite).raycastTarget = false;
  engine::RectTransform& caption =
      Element("Caption", face, {0.0f, 1.0f}, {190.0f, -54.0f}, {220, 64});
  AddLabel(caption, data.caption, 40.0f, kWhite).raycastTarget = false;
  engine::RectTransform& level = Element("Level", face, {0.5f, 0.5f}, {0.0f, -10.0f}, {300, 56});
  engine::TextLabel& levelText = AddLabel(level, "", 40.0f, {1.0f, 1.0f, 1.0f, 0.95f});
  engine::TextLabel& price = PricePill(face, {0.5f, 0.0f}, {0.0f, 50.0f}, {250, 70}, 44.0f);
  engine::RectTransform& cover = Cover("Cover", face);
  // From here on code that holds the entry can reach this tile's widgets without searching the
  // scene.
  entry.levelText = &levelText;
  entry.priceText = &price;
  entry.button = &button;
  entry.cover = &cover.sceneObject();
}

}  // namespace

void BuildUpgradeDock(engine::RectTransform& startPanel, const ShopData& shop,
                      IncrementalHandler& handler) {
  engine::RectTransform& dock =
      Element("Upgrade Dock", startPanel, {0.5f, 0.0f}, {0.0f, 155.0f}, {1040, 280});
  AddShape(dock, engine::SpriteShape::RoundedPanel, {0.08f, 0.06f, 0.18f, 0.45f});
  dock.sceneObject().AddComponent<PressSink>();
  // All entries are made before the loop, because each pass takes a reference into the list and
  // growing it midway could move them.
  handler.incrementals.resize(shop.incrementals.size());
  for (size_t i = 0; i < shop.incrementals.size(); ++i) {
    const UpgradeData& data = shop.incrementals[i];
    IncrementalHandler::Incremental& entry = handler.incrementals[i];
    entry.name = data.name;
    entry.startLevel = data.startLevel;
    entry.maxLevel = data.maxLevel;
    entry.offset = data.offset;
    entry.price = data.price;
    entry.effectAmplitude = data.effectAmplitude;
    entry.priceMultiplier = data.priceMultiplier;
    entry.callEventOnStart = data.callEventOnStart;
    entry.effectCurve = data.effectCurve;
    // A purchase refreshes all three buttons against the new balance.
    entry.upgradeEvent.AddListener([owner = engine::Ref<IncrementalHandler>(&handler)] {
      if (owner) owner->Upgrade1();
    });
    BuildTile(dock, static_cast<int>(i), data, handler, entry);
  }
}

MenuButtons BuildMenuButtons(engine::RectTransform& startPanel, std::function<void()> openStats,
                             std::function<void()> openCards) {
  MenuButtons buttons;
  engine::RectTransform& menu = Stretched("Shop Menu", startPanel);
  buttons.menu = &menu;
  // Makes one round button with its caption below it. Both buttons share size and height and
  // differ in x, so they mirror each other at -420 and 420.
  const auto side = [&menu](const char* name, const char* caption, float x, glm::vec4 colour,
                            const char* icon, std::function<void()> open) -> engine::Button& {
    ButtonLook look;
    look.color = colour;
    look.round = true;
    look.icon = CardIconSprite(icon);
    look.iconSize = 100;
    engine::Button& button =
        AddButton(name, menu, {0.5f, 0.5f}, {x, 300.0f}, {170, 170}, look, std::move(open));
    engine::RectTransform& label =
        Element(std::string(name) + " Caption", menu, {0.5f, 0.5f}, {x, 185.0f}, {260, 60});
    engine::TextLabel& text = AddLabel(label, caption, 44.0f, kWhite);
    text.raycastTarget = false;
    return button;
  };
  buttons.stats = &side("Stats Button", "STATS", -420.0f, {0.45f, 0.36f, 0.92f, 1.0f}, "anvil",
                        std::move(openStats));
  buttons.cards = &side("Cards Button", "CARDS", 420.0f, {0.20f, 0.62f, 0.90f, 1.0f}, "gem",
                        std::move(openCards));
  // The badge hangs on the cards button itself, so it follows that button's corner wherever the
  // layout puts it.
  engine::RectTransform& cards = engine::RectOf(buttons.cards->sceneObject());
  engine::RectTransform& badge =
      Element("Reminder", cards, {1.0f, 1.0f}, {-14.0f, -14.0f}, {60, 60});
  AddShape(badge, engine::SpriteShape::Circle, kRed).raycastTarget = false;
  engine::RectTransform& mark = Stretched("Mark", badge);
  AddLabel(mark, "!", 44.0f, kWhite).raycastTarget = false;
  badge.sceneObject().SetActive(false);
  buttons.reminderBadge = &badge;
  // Just above the dock, where the eye goes looking for how to buy.
  engine::RectTransform& hint =
      Element("Shop Keys Hint", menu, {0.5f, 0.0f}, {0.0f, 323.0f}, {1000, 52});
  // The dock is 280 tall and centred at 155, so it ends at 295; the hint, 52 tall and centred at
  // 323, begins at 297.
  buttons.keysHint = &AddLabel(hint, "", 36.0f, {1.0f, 0.88f, 0.45f, 1.0f});
  buttons.keysHint->raycastTarget = false;
  return buttons;
}

}  // namespace content
