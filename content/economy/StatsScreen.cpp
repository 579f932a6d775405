/*
 * Builds the stats panel and wires it to the stats handler. BuildStatsScreen copies the stats into
 * a database for the handler, then makes one row per entry in the data: BuildRow creates the
 * widgets and stores them in a StatUI, and the finished unit is appended to the handler. Buying
 * runs from the hold button to StatUI::Buy. Two small components then adjust the look late in each
 * frame, reading the state of the button and of the MAX badge instead of being told about changes.
 */
#include "content/economy/StatsScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "content/economy/CardIcons.h"
#include "content/economy/ShopMotion.h"
#include "content/economy/ShopWidgets.h"
#include "engine/core/Engine.h"
#include "presentation/PanelKeys.h"

namespace content {

using namespace ui_palette;

namespace {

constexpr glm::vec2 kPanelSize{980, 1320};
constexpr glm::vec2 kRowSize{900, 330};
// One colour per row, reused from the start after the third.
constexpr glm::vec4 kRowColours[] = {
    {0.93f, 0.36f, 0.33f, 1.0f}, {0.30f, 0.55f, 0.92f, 1.0f}, {0.98f, 0.66f, 0.16f, 1.0f}};

// Greys the hold button out while it cannot buy: it swaps sprites only, and all three looks
// share one rounded shape.
class HoldButtonTint : public engine::Component {
 public:
  engine::Ref<HoldButton> button;
  engine::Ref<engine::Image> face;
  glm::vec4 colour{1.0f};

 protected:
  // Being unable to buy wins over being pressed, so a held button turns grey as soon as it stops
  // being interactable. The colour is written only when it changes.
  void OnLateFrame() override {
    if (!button || !face) return;
    glm::vec4 wanted = colour;
    if (!button->interactable())
      wanted = {0.62f, 0.60f, 0.68f, 1.0f};
    else if (button->buttonValues.isPressed)
      wanted = Darker(colour, 0.15f);
    if (face->color != wanted) face->color = wanted;
  }
};

// A stat at its top level shows MAX in place of its buy button; the button goes with it, so
// the key focus passes over the row instead of resting unseen under the badge.
class MaxedOutSwap : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> maxed;
  engine::Ref<engine::SceneObject> buy;

 protected:
  void OnLateFrame() override {
    if (!maxed || !buy) return;
    // The badge is the one source of truth: the buy button is always set to its opposite, so code
    // that wants to hide the button must show the badge.
    const bool show = !maxed->activeSelf();
    if (buy->activeSelf() != show) buy->SetActive(show);
  }
};

// Returns the hold button and hands the price label back through `price`, since the row needs both
// for its StatUI.
HoldButton& BuyControl(engine::RectTransform& row, Tarn::Stats::StatUI& ui,
                       engine::TextLabel*& price) {
  // The same size as the face but 10 units lower and darker, so it shows as a thick bottom edge.
  engine::RectTransform& lip = Element("Buy Lip", row, {1.0f, 0.5f}, {-150.0f, -88.0f}, {250, 120});
  AddShape(lip, engine::SpriteShape::RoundedPanel, Darker(kGreen, 0.32f)).raycastTarget = false;
  engine::RectTransform& face =
      Element("Buy Button", row, {1.0f, 0.5f}, {-150.0f, -78.0f}, {250, 120});
  engine::Image& image = AddShape(face, engine::SpriteShape::RoundedPanel, kGreen);
  auto& hold = face.sceneObject().AddComponent<HoldButton>();
  hold.buttonValues.image = &image;
  // All three states get the same sprite; the visible difference between them comes from the tint
  // component below.
  hold.buttonValues.normalImage = image.sprite;
  hold.buttonValues.pressedImage = image.sprite;
  hold.buttonValues.disabledImage = image.sprite;
  // Holds a Ref and tests it, so a click that arrives after the StatUI is gone does nothing.
  hold.onClick.AddListener([target = engine::Ref<Tarn::Stats::StatUI>(&ui)] {
    if (target) target->Buy();
  });
  auto& tint = face.sceneObject().AddComponent<HoldButtonTint>();
  tint.button = &hold;
  tint.face = &image;
  tint.colour = kGreen;
  engine::RectTransform& coin = Element("Coin", face, {0.0f, 0.5f}, {48.0f, 0.0f}, {64, 64});
  AddShape(coin, engine::SpriteShape::Coin, kGold).raycastTarget = false;
  engine::RectTransform& text = Stretched("Price", face, {80.0f, 4.0f, 10.0f, 0.0f});
  price = &AddLabel(text, "", 52.0f, kWhite);
  return hold;
}

void BuildRow(engine::RectTransform& card, size_t index, const Tarn::Stats::Stat& stat,
              const std::string& iconName, Tarn::Stats::StatsHandler::StatUnit& unit) {
  // Rows are 330 high with a gap of 30, so they step down by 360. With the 20 taken off below, the
  // first three centres lie at 360, 0 and -360. A fourth would be at -720, past the card's lower
  // edge at -660, so more rows need a new layout.
  const float y = 380.0f - static_cast<float>(index) * (kRowSize.y + 30.0f);
  engine::RectTransform& row =
      Element("Stat Row " + stat.Name(), card, {0.5f, 0.5f}, {0.0f, y - 20.0f}, kRowSize);
  AddShape(row, engine::SpriteShape::RoundedPanel, {0.93f, 0.91f, 0.97f, 1.0f});
  auto& ui = row.sceneObject().AddComponent<Tarn::Stats::StatUI>();
  const glm::vec4 colour = kRowColours[index % 3];

  engine::RectTransform& badge =
      Element("Icon Badge", row, {0.0f, 0.5f}, {110.0f, 40.0f}, {170, 170});
  AddShape(badge, engine::SpriteShape::Circle, colour).raycastTarget = false;
  engine::RectTransform& icon = Element("Icon", badge, {0.5f, 0.5f}, {0.0f, 0.0f}, {110, 110});
  // The texts start empty; this function only creates the labels and stores them in the StatUI.
  ui.icon = &AddImage(icon, CardIconSprite(iconName), kWhite);
  ui.icon->raycastTarget = false;
  engine::RectTransform& level = Element("Level", row, {0.0f, 0.5f}, {110.0f, -95.0f}, {200, 56});
  ui.levelText = &AddLabel(level, "", 40.0f, kInk);

  engine::RectTransform& name = Element("Name", row, {0.0f, 1.0f}, {470.0f, -55.0f}, {460, 70});
  ui.nameText = &AddLabel(name, "", 56.0f, kInk, engine::TextAlignment::Left);
  engine::RectTransform& description =
      Element("Description", row, {0.0f, 1.0f}, {470.0f, -135.0f}, {460, 90});
  ui.descriptionText = &AddLabel(description, "", 34.0f, kInkSoft, engine::TextAlignment::Left);
  ui.descriptionText->wordWrap = true;

  // The bottom line reads from value, arrow, to value, spaced 100 units apart.
  engine::RectTransform& from = Element("From", row, {0.0f, 0.0f}, {310.0f, 70.0f}, {150, 70});
  ui.from = &AddLabel(from, "", 48.0f, kInkSoft);
  engine::RectTransform& arrow = Element("Arrow", row, {0.0f, 0.0f}, {410.0f, 70.0f}, {50, 50});
  AddShape(arrow, engine::SpriteShape::Arrow, kOrange).raycastTarget = false;
  engine::RectTransform& to = Element("To", row, {0.0f, 0.0f}, {510.0f, 70.0f}, {150, 70});
  ui.to = &AddLabel(to, "", 48.0f, kGreen);

  engine::TextLabel* price = nullptr;
  ui.holdButton = &BuyControl(row, ui, price);
  ui.priceText = price;

  // Lies over the buy button's place and is slightly larger (260 by 130 against 250 by 120), so it
  // covers the button fully.
  engine::RectTransform& maxed =
      Element("Maxed Out", row, {1.0f, 0.5f}, {-150.0f, -78.0f}, {260, 130});
  AddShape(maxed, engine::SpriteShape::RoundedPanel, kGold);
  maxed.sceneObject().AddComponent<PressSink>();
  AddLabel(Stretched("Text", maxed), "MAX", 60.0f, kWhite);
  // Hidden at first, which makes MaxedOutSwap show the buy button.
  maxed.sceneObject().SetActive(false);
  ui.levelMaxedOut = &maxed.sceneObject();
  // Placed on the row and not on the button, because the row stays active while the button is
  // switched off and on.
  auto& swap = row.sceneObject().AddComponent<MaxedOutSwap>();
  swap.maxed = &maxed.sceneObject();
  swap.buy = &ui.holdButton->sceneObject();
  // Only the icon badge gets the animator, so the text and the button keep still.
  ui.onPurchaseAnimators.push_back(&AddShopAnimator(badge));
  // BuildStatsScreen reads the hold button through this pointer right after the call.
  unit.statUI = &ui;
}

}  // namespace

engine::RectTransform& BuildStatsScreen(engine::RectTransform& design, const StatsData& data,
                                        Tarn::Stats::StatsHandler& handler,
                                        std::function<void()> onClose) {
  ShopPanel panel = BuildShopPanel("Stats Panel", design, "STATS", kPanelSize,
                                   {0.45f, 0.36f, 0.92f, 1.0f}, std::move(onClose));
  // The handler gets its own copy of the stats, because icons and indices are written into them
  // below while `data` stays untouched.
  auto db = std::make_shared<Tarn::Stats::StatsDB>();
  db->stats = data.stats;
  for (size_t i = 0; i < db->stats.size(); ++i) {
    // Icons are matched to stats by position, so `data.icons` needs at least as many entries as
    // `data.stats`.
    db->stats[i].icon = CardIconSprite(data.icons[i]);
    db->stats[i].Assign(static_cast<int32_t>(i));
  }
  handler.statsDB = db;
  handler.BuyCurrencyType = data.buyCurrency;
  auto& keys = panel.root->sceneObject().AddComponent<PanelKeys>();
  keys.stickMoves = true;
  for (size_t i = 0; i < data.rows.size(); ++i) {
    const StatRowData& row = data.rows[i];
    Tarn::Stats::StatsHandler::StatUnit unit;
    // The id is the row's position on the panel, which may differ from the stat's position in the
    // database.
    unit.id = static_cast<int32_t>(i);
    unit.statType = row.statType;
    unit.prefix = row.prefix;
    unit.suffix = row.suffix;
    unit.UITextMultiplier = row.UITextMultiplier;
    unit.offset = row.offset;
    unit.isUsingUnitText = row.isUsingUnitText;
    unit.price = row.price;
    // The rows may be in another order than the stats, so the icon is looked up by type. "star"
    // stays if no type matches, and the last match wins if several do.
    std::string icon = "star";
    for (size_t s = 0; s < data.stats.size(); ++s) {
      if (data.stats[s].statType == row.statType) icon = data.icons[s];
    }
    // Dereferenced on the next line, so each row's type must be present among the stats.
    const Tarn::Stats::Stat* stat = db->GetStat(row.statType);
    BuildRow(*panel.card, i, *stat, icon, unit);
    // Has to follow BuildRow, which sets statUI, and come before the move below, which gives the
    // unit away.
    keys.buttons.emplace_back(unit.statUI->holdButton.get());
    handler.stats.push_back(std::move(unit));
  }
  // Added last, so the close button follows the rows' buttons in the list.
  keys.buttons.emplace_back(panel.close);
  // The panel is built hidden; activating the returned root opens it.
  panel.root->sceneObject().SetActive(false);
  return *panel.root;
}

}  // namespace content
