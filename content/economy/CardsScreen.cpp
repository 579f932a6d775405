/*
 * Builds three pieces of interface: the cards screen with its offers, slots and collection, the
 * panel of newly bought cards, and the detail panel of one card. The builders hold no state; they
 * create elements and store pointers to them in CardsHandler, CardPanel or the card view's
 * CardBehaviour, which later fill in texts, pictures and visibility. Presses go back the same way,
 * through closures that hold a Ref to the handler or panel. Each panel is built complete and then
 * switched off. Key navigation relies on the order in which buttons are created or listed.
 */
#include "content/economy/CardsScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "content/economy/CardGrid.h"
#include "content/economy/CardIcons.h"
#include "content/economy/ShopMotion.h"
#include "content/economy/ShopWidgets.h"
#include "economy/Cards/CardBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "presentation/PanelKeys.h"

namespace content {

using namespace ui_palette;
using Tarn::Cards::CardBehaviour;
using Tarn::Cards::CardPanel;
using Tarn::Cards::CardRarity;
using Tarn::Cards::CardsHandler;
using Tarn::Cards::CardStatType;
using Tarn::Cards::kRarityCount;

namespace {

// Shared by the card template and by both grids that hold cards, so a change here keeps views and
// cells the same size.
constexpr glm::vec2 kCell{230.0f, 300.0f};
constexpr glm::vec2 kScreenSize{1040, 1800};
constexpr glm::vec2 kSlotSize{200, 200};

// Wraps an action on the handler as a button callback. The Ref is tested on each press, so a
// button that outlives the handler does nothing. BuildOffer and BuildSlots pass their number in
// through the action's own capture.
std::function<void()> OnCards(CardsHandler& handler, std::function<void(CardsHandler&)> act) {
  return [owner = engine::Ref<CardsHandler>(&handler), act = std::move(act)] {
    if (owner) act(*owner);
  };
}

// One frame per rarity, all hidden but the card's own.
std::vector<engine::Ref<engine::SceneObject>> RarityFrames(engine::RectTransform& parent,
                                                           engine::SpriteShape shape) {
  std::vector<engine::Ref<engine::SceneObject>> frames;
  for (int r = 0; r < kRarityCount; ++r) {
    engine::RectTransform& frame = Stretched(
        "Frame " + std::string(Tarn::Cards::RarityName(static_cast<CardRarity>(r))), parent);
    AddShape(frame, shape, RarityColour(static_cast<CardRarity>(r))).raycastTarget = false;
    // The position in the returned list is the rarity's numeric value, and the first one starts
    // visible. Callers that want no frame at first have to switch them all off, as BuildSlots
    // does.
    frame.sceneObject().SetActive(r == 0);
    frames.emplace_back(&frame.sceneObject());
  }
  return frames;
}

// A button with its lip inside a holder, so hiding the holder hides both.
engine::RectTransform& HeldButton(const std::string& name, engine::RectTransform& parent,
                                  glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                                  const ButtonLook& look, std::function<void()> onClick) {
  // Returns the holder and not the button. Callers that need the button itself fetch it with
  // GetComponentInChildren.
  engine::RectTransform& holder = Element(name + " Holder", parent, anchor, at, size);
  AddButton(name, holder, {0.5f, 0.5f}, {0.0f, 0.0f}, size, look, std::move(onClick));
  return holder;
}

// Fills in the template for one card view: creates the elements on the given root and points the
// CardBehaviour's fields at them. The texts and pictures here are just starting values, and the
// overlays start hidden.
void BuildCardView(engine::SceneObject& root) {
  engine::RectTransform& rect = engine::RectOf(root);
  rect.SetSizeDelta(kCell);
  auto& view = root.AddComponent<CardBehaviour>();
  view.rarenesses = RarityFrames(rect, engine::SpriteShape::RoundedPanel);
  // Inset by 10 on each side, so the rarity frame behind it shows as a coloured rim.
  engine::RectTransform& inner = Stretched("Inner", rect, glm::vec4(10.0f));
  AddShape(inner, engine::SpriteShape::RoundedPanel, {0.98f, 0.97f, 1.0f, 1.0f}).raycastTarget =
      false;
  engine::RectTransform& iconRect =
      Element("Icon", inner, {0.5f, 1.0f}, {0.0f, -88.0f}, {120, 120});
  view.icon = &AddImage(iconRect, nullptr, kInk);
  view.icon->raycastTarget = false;

  engine::RectTransform& nameRect =
      Element("Name", inner, {0.5f, 1.0f}, {0.0f, -182.0f}, {205, 40});
  view.nameText = &AddLabel(nameRect, "", 25.0f, kInk);
  engine::RectTransform& badge =
      Element("Level Badge", rect, {0.0f, 1.0f}, {36.0f, -36.0f}, {62, 62});
  AddShape(badge, engine::SpriteShape::Circle, kInk).raycastTarget = false;
  view.levelText = &AddLabel(Stretched("Level", badge), "1", 36.0f, kWhite);

  engine::RectTransform& holder = Element("Upgrade", inner, {0.5f, 0.0f}, {0.0f, 40.0f}, {190, 46});
  view.upgradeHodler = &holder.sceneObject();
  // "Normal" with the copies bar and "Ready" with the green label fill the same holder as
  // alternatives; "Ready" starts hidden.
  engine::RectTransform& normal = Stretched("Normal", holder);
  view.normalUpgrade = &normal.sceneObject();
  view.upgradeSlider = &AddBar("Copies", normal, {0.5f, 0.5f}, {0, 0}, {190, 46}, kTrack,
                               {0.36f, 0.66f, 0.98f, 1.0f});
  engine::RectTransform& ready = Stretched("Ready", holder);
  AddShape(ready, engine::SpriteShape::ToggleTrack, kGreen).raycastTarget = false;
  AddLabel(Stretched("Text", ready), "UPGRADE!", 28.0f, kWhite);
  ready.sceneObject().SetActive(false);
  view.readyToUpgrade = &ready.sceneObject();
  // The count is a sibling of both alternatives, so switching either of them off leaves the number
  // in place.
  engine::RectTransform& count = Stretched("Count", holder);
  view.upgradeText = &AddLabel(count, "", 30.0f, kInk);

  engine::RectTransform& equipped =
      Element("Equipped", rect, {1.0f, 1.0f}, {-70.0f, -32.0f}, {140, 44});
  AddShape(equipped, engine::SpriteShape::ToggleTrack, kOrange).raycastTarget = false;
  AddLabel(Stretched("Text", equipped), "EQUIPPED", 22.0f, kWhite);
  equipped.sceneObject().SetActive(false);
  view.equippedCover = &equipped.sceneObject();
  view.hideObjectsWhenItsBought.emplace_back(&badge.sceneObject());

  // Covers the whole card, name and icon included, with a dark panel and a question mark; hidden
  // until the view is told to show it.
  engine::RectTransform& lock = Stretched("Lock", rect);
  AddShape(lock, engine::SpriteShape::RoundedPanel, {0.16f, 0.14f, 0.26f, 0.72f}).raycastTarget =
      false;
  AddLabel(Element("Unknown", lock, {0.5f, 0.5f}, {0.0f, 40.0f}, {200, 120}), "?", 110.0f,
           {1.0f, 1.0f, 1.0f, 0.8f});
  lock.sceneObject().SetActive(false);
  view.lockCover = &lock.sceneObject();

  auto& button = root.AddComponent<engine::Button>();
  button.transition = engine::SelectionTransition::None;
  // The root's own picture catches the press; its children never do.
  AddImage(rect, nullptr, glm::vec4(0.0f));
  // The closure holds the view by Ref, so a press that arrives after the view is gone is ignored.
  button.onClick.AddListener([self = engine::Ref<CardBehaviour>(&view)] {
    if (self) self->OnClicked();
  });
  view.anim = &AddShopAnimator(rect);
}

// Builds one pack offer. The id does three jobs: it picks the colour and name, it is the argument
// given to Purchase, and it decides which set of handler fields is filled. Id 0 is the first set
// and any other value the second, so a third offer would overwrite the second one's pointers.
void BuildOffer(engine::RectTransform& screen, int id, float x, int32_t amount,
                CardsHandler& handler) {
  ButtonLook look;
  look.color =
      id == 0 ? glm::vec4{0.20f, 0.62f, 0.90f, 1.0f} : glm::vec4{0.66f, 0.36f, 0.92f, 1.0f};
  engine::Button& button =
      AddButton(id == 0 ? "Offer Small" : "Offer Big", screen, {0.5f, 1.0f}, {x, -330.0f},
                {460, 260}, look, OnCards(handler, [id](CardsHandler& h) { h.Purchase(id); }));
  engine::RectTransform& face = engine::RectOf(button.sceneObject());
  // A little fan of card backs: one per three cards of the pack, at most four.
  const int backs = std::min(4, std::max(1, amount / 3 + 1));
  for (int i = 0; i < backs; ++i) {
    // Centres the fan on zero. Four backs get -1.5, -0.5, 0.5 and 1.5, which puts them at x 71 to
    // 149 and turns them from 13.5 to -13.5 degrees.
    const float spread = static_cast<float>(i) - (backs - 1) * 0.5f;
    engine::RectTransform& back =
        Element("Card Back", face, {0.0f, 0.5f}, {110.0f + spread * 26.0f, 20.0f}, {100, 136});
    back.transform().SetLocalEulerAngles({0.0f, 0.0f, -spread * 9.0f});
    AddShape(back, engine::SpriteShape::RoundedPanel, kWhite).raycastTarget = false;
    engine::RectTransform& mark = Element("Mark", back, {0.5f, 0.5f}, {0, 0}, {60, 60});
    AddImage(mark, CardIconSprite("star"), look.color).raycastTarget = false;
  }
  engine::RectTransform& caption =
      Element("Amount", face, {1.0f, 1.0f}, {-120.0f, -70.0f}, {220, 80});
  // Caption, marks and backs do not take raycasts, so a press on them still reaches the offer's
  // button.
  AddLabel(caption, std::to_string(amount) + " CARDS", 42.0f, kWhite).raycastTarget = false;
  engine::TextLabel& price = PricePill(face, {1.0f, 0.0f}, {-130.0f, 80.0f}, {220, 76}, 46.0f);
  engine::RectTransform& cover = Cover("Cover", face);
  if (id == 0) {
    handler.priceText1 = &price;
    handler.purchaseButton1 = &button;
    handler.purchaseCover1 = &cover.sceneObject();
  } else {
    handler.priceText2 = &price;
    handler.purchaseButton2 = &button;
    handler.purchaseCover2 = &cover.sceneObject();
  }
}

void BuildShopLevel(engine::RectTransform& screen, CardsHandler& handler) {
  engine::RectTransform& row =
      Element("Shop Level", screen, {0.5f, 1.0f}, {0.0f, -520.0f}, {940, 80});
  engine::RectTransform& level = Element("Level", row, {0.0f, 0.5f}, {110.0f, 0.0f}, {220, 70});
  handler.levelText = &AddLabel(level, "Level 1", 44.0f, kInk);
  handler.boughtCardCounterSlider =
      &AddBar("Bar", row, {0.0f, 0.5f}, {580.0f, 0.0f}, {680, 56}, kTrack, kOrange);
  // Same anchor, position and size as the bar, so the counter lies exactly over it; move the two
  // together.
  engine::RectTransform& counter = Element("Counter", row, {0.0f, 0.5f}, {580.0f, 0.0f}, {680, 56});
  handler.boughtCardCounterText = &AddLabel(counter, "0/50", 36.0f, kInk);
}

void BuildSlots(engine::RectTransform& screen, const CardShopData& shop, CardsHandler& handler) {
  engine::RectTransform& header =
      Element("Slots Title", screen, {0.5f, 1.0f}, {0.0f, -600.0f}, {900, 60});
  AddLabel(header, "EQUIPPED CARDS", 44.0f, kInkSoft);
  // Kept as a float so that the centring below also works for an even number of slots.
  const float count = static_cast<float>(shop.slots.size());
  for (size_t i = 0; i < shop.slots.size(); ++i) {
    // Spreads the slots evenly about the middle with a pitch of 236. Three slots stand at -236, 0
    // and 236; four stand at -354, -118, 118 and 354.
    const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * (kSlotSize.x + 36.0f);
    const int index = static_cast<int>(i);
    engine::RectTransform& slotRect =
        Element("Slot " + std::to_string(i), screen, {0.5f, 1.0f}, {x, -740.0f}, kSlotSize);
    AddShape(slotRect, engine::SpriteShape::RoundedPanel, {0.86f, 0.84f, 0.92f, 1.0f});
    CardsHandler::EquipSlot slot;
    slot.unlockStage = shop.slots[i].unlockStage;
    slot.bgs = RarityFrames(slotRect, engine::SpriteShape::RoundedPanel);
    // RarityFrames leaves the first frame on, but an empty slot has no rarity to show, so all of
    // them go off.
    for (const auto& bg : slot.bgs) bg->SetActive(false);
    engine::RectTransform& iconRect = Element("Icon", slotRect, {0.5f, 0.5f}, {0, 8}, {130, 130});
    // Alpha 0 keeps the icon invisible while it has no sprite.
    engine::Image& icon = AddImage(iconRect, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});
    icon.raycastTarget = false;
    slot.icon = &icon;
    engine::RectTransform& levelHolder =
        Element("Level Holder", slotRect, {0.5f, 0.0f}, {0.0f, -4.0f}, {170, 50});
    AddShape(levelHolder, engine::SpriteShape::ToggleTrack, kInk).raycastTarget = false;
    slot.levelText = &AddLabel(Stretched("Level", levelHolder), "", 30.0f, kWhite);
    // The level pill starts hidden like the frames. The slot keeps a pointer to the label and not
    // to this holder.
    levelHolder.sceneObject().SetActive(false);
    engine::RectTransform& lock = Stretched("Lock", slotRect);
    AddShape(lock, engine::SpriteShape::RoundedPanel, {0.20f, 0.18f, 0.30f, 0.85f}).raycastTarget =
        false;
    engine::RectTransform& lockText = Stretched("Text", lock, glm::vec4(8.0f));
    slot.lockedText = &AddLabel(lockText, "", 36.0f, kWhite);
    slot.lockedText->wordWrap = true;
    slot.lockCover = &lock.sceneObject();
    slot.anim = &AddShopAnimator(slotRect);
    auto& button = slotRect.sceneObject().AddComponent<engine::Button>();
    button.transition = engine::SelectionTransition::None;
    // The index is captured by value, so each button reports its own slot. It matches the slot's
    // place in handler.equipSlots only because one slot is pushed per pass, in the same order.
    button.onClick.AddListener(
        OnCards(handler, [index](CardsHandler& h) { h.EquippedItemSlot(index); }));
    // Moved from here on, so the slot's fields have to be set above this line.
    handler.equipSlots.push_back(std::move(slot));
  }
}

// Shown in place of the collection while a card waits for a slot. It is 700 high and centred 520
// above the bottom edge, so it ends 870 up; on the 1800-high screen that is below the slots, whose
// lower edge is 960 up. The slots therefore stay open to presses, and the PressSink takes those
// that land on the hint.
void BuildEquippingHint(engine::RectTransform& screen, CardsHandler& handler) {
  engine::RectTransform& hint =
      Element("Equipping", screen, {0.5f, 0.0f}, {0.0f, 520.0f}, {900, 700});
  AddShape(hint, engine::SpriteShape::RoundedPanel, {0.93f, 0.91f, 0.97f, 1.0f});
  hint.sceneObject().AddComponent<PressSink>();
  engine::RectTransform& card = Element("Card", hint, {0.5f, 1.0f}, {0.0f, -190.0f}, {220, 220});
  AddShape(card, engine::SpriteShape::RoundedPanel, kWhite).raycastTarget = false;
  engine::RectTransform& icon = Element("Icon", card, {0.5f, 0.5f}, {0, 0}, {150, 150});
  handler.equippingCardImage = &AddImage(icon, nullptr, kInk);
  handler.equippingCardAnim = &AddShopAnimator(card);
  engine::RectTransform& text = Element("Text", hint, {0.5f, 0.5f}, {0.0f, -60.0f}, {820, 80});
  AddLabel(text, "Tap a slot above to put it in", 46.0f, kInk);
  ButtonLook cancel;
  cancel.color = kRed;
  cancel.caption = "CANCEL";
  AddButton("Cancel Equip", hint, {0.5f, 0.0f}, {0.0f, 110.0f}, {380, 120}, cancel,
            OnCards(handler, [](CardsHandler& h) { h.InterruptEquipping(); }));
  // Hidden only after its children are in place; the handler gets the root of the hint to switch
  // on and off.
  hint.sceneObject().SetActive(false);
  handler.equippingCardHolder = &hint.sceneObject();
}

void BuildCollection(engine::RectTransform& screen, CardsHandler& handler) {
  engine::RectTransform& title =
      Element("Collection Title", screen, {0.5f, 1.0f}, {0.0f, -900.0f}, {900, 60});
  AddLabel(title, "COLLECTION", 44.0f, kInkSoft);
  // The last inset is the one at the top: it leaves 940 free for the offers, the level row, the
  // slots and the title.
  engine::RectTransform& view = Stretched("Collection", screen, {40.0f, 40.0f, 40.0f, 940.0f});
  AddShape(view, engine::SpriteShape::RoundedPanel, {0.90f, 0.88f, 0.95f, 1.0f});
  // Clips the cards to the view; without it, rows scrolled out would be drawn over the slots
  // above.
  view.sceneObject().AddComponent<engine::RectMask>();
  auto& scroll = view.sceneObject().AddComponent<engine::ScrollView>();
  scroll.horizontal = false;
  engine::RectTransform& content = engine::CreateUiElement("Cards", &view.transform());
  // With the pivot on the top edge, the content grows downwards when CardGrid changes its height,
  // and the first row stays put.
  content.SetPivot({0.5f, 1.0f});
  // The height of 300 is a starting value; CardGrid replaces it on its late frame with what the
  // cards need.
  content.Place({0.5f, 1.0f}, {0.0f, 0.0f}, {960, 300});
  content.sceneObject().AddComponent<CardGrid>().cell = kCell;
  // ScrollView moves this element and takes the range from its height, while the handler gets the
  // same element as the parent for the card views.
  scroll.content = &content;
  handler.cardsScrollBar = &scroll;
  handler.spawnedCardHolderOnUI = &content.sceneObject();
}

}  // namespace

engine::TemplateOf<CardBehaviour> CardViewTemplate() {
  return engine::TemplateOf<CardBehaviour>(engine::Template("Card View", BuildCardView));
}

// Builds the screen in two stages: first the card table and the shop's numbers go into the
// handler, then the controls are created and stored there. Returns the root, switched off, so the
// caller can open and close it.
engine::RectTransform& BuildCardsScreen(engine::RectTransform& design, const CardShopData& shop,
                                        const CardsData& cards, CardsHandler& handler,
                                        std::function<void()> onClose) {
  ShopPanel panel = BuildShopPanel("Cards Screen", design, "CARDS", kScreenSize,
                                   {0.20f, 0.62f, 0.90f, 1.0f}, std::move(onClose));
  // The handler gets its own shared copy of the table, because the loaded data is const and the
  // icons have to be set on the cards.
  auto db = std::make_shared<Tarn::Cards::CardDB>(cards.db);
  // The two lists run in parallel: cards.icons needs an entry for each card, at the same index.
  for (size_t i = 0; i < db->cards.size(); ++i)
    db->cards[i].SetIcon(CardIconSprite(cards.icons[i]));
  handler.cards = db;
  handler.cardTemplate = CardViewTemplate();
  handler.buyCurrencyType = shop.buyCurrency;
  handler.buyAmount1 = shop.buyAmount1;
  handler.buyPrice1 = shop.buyPrice1;
  handler.buyAmount2 = shop.buyAmount2;
  handler.buyPrice2 = shop.buyPrice2;
  handler.randomRange = shop.randomRange;
  // An empty curve in the data leaves the handler's own curve in place.
  if (!shop.randomCurve.IsEmpty()) handler.randomCurve = shop.randomCurve;
  handler.maxBoughtCardPosition = shop.maxBoughtCardPosition;
  // Cleared first, since the rows are appended; otherwise they would come after whatever the
  // handler already held.
  handler.neededCardCountsPerRarity.clear();
  for (const auto& row : shop.neededCardCountsPerRarity) {
    Tarn::Helpers::SerializedArray<int32_t> counts;
    counts.array = row;
    handler.neededCardCountsPerRarity.push_back(counts);
  }
  handler.buyUpgradeNeeededCardCount = shop.buyUpgradeNeeededCardCount;

  // The controls go on the card, while the root carries the key handler and is what gets switched
  // off.
  engine::RectTransform& screen = *panel.card;
  // Creation order matters for the default button below: the close button comes from
  // BuildShopPanel, then this small pack. A control added before it would shift the index.
  BuildOffer(screen, 0, -245.0f, shop.buyAmount1, handler);
  BuildOffer(screen, 1, 245.0f, shop.buyAmount2, handler);
  BuildShopLevel(screen, handler);
  BuildSlots(screen, shop, handler);
  BuildCollection(screen, handler);
  BuildEquippingHint(screen, handler);
  // Every control of the screen in two dimensions: the offers, the slots, the collection's grid.
  auto& keys = panel.root->sceneObject().AddComponent<PanelKeys>();
  keys.spatial = true;
  keys.stickMoves = true;
  keys.defaultButton = 1;  // the small pack, after the close button
  panel.root->sceneObject().SetActive(false);
  return *panel.root;
}

// Builds the panel that shows the cards just bought, with its own copy of the shop level row and
// one button to close it. CardGrid arranges whatever views are put under the holder.
void BuildBoughtCardsPanel(engine::RectTransform& design, CardsHandler& handler) {
  engine::RectTransform& panel = Stretched("Bought Cards Panel", design);
  AddImage(panel, nullptr, kDim);
  // The dimmed root covers the whole design space and the sink takes its presses, so the screen
  // underneath does not react.
  panel.sceneObject().AddComponent<PressSink>();
  engine::RectTransform& card = Element("Card", panel, {0.5f, 0.5f}, {0, 0}, {1000, 1100});
  AddShape(card, engine::SpriteShape::RoundedPanel, kCard);
  engine::RectTransform& ribbon = Element("Ribbon", card, {0.5f, 1.0f}, {0.0f, -10.0f}, {900, 130});
  AddShape(ribbon, engine::SpriteShape::RoundedPanel, kOrange).raycastTarget = false;
  ShadowedLabel("Title", ribbon, {0.5f, 0.5f}, {0.0f, 4.0f}, {800, 120}, "NEW CARDS!", 70.0f,
                kWhite, 6.0f);
  engine::RectTransform& row =
      Element("Shop Level", card, {0.5f, 1.0f}, {0.0f, -210.0f}, {900, 80});
  handler.boughtCardLevelText =
      &AddLabel(Element("Level", row, {0.0f, 0.5f}, {110.0f, 0.0f}, {220, 70}), "", 44.0f, kInk);
  handler.boughtCardPanelSlider =
      &AddBar("Bar", row, {0.0f, 0.5f}, {560.0f, 0.0f}, {640, 56}, kTrack, kOrange);
  handler.boughtCardPanelText =
      &AddLabel(Element("Counter", row, {0.0f, 0.5f}, {560.0f, 0.0f}, {640, 56}), "", 36.0f, kInk);
  engine::RectTransform& holder =
      Element("Cards", card, {0.5f, 1.0f}, {0.0f, -290.0f}, {1200, 660});
  // Keeps the top edge fixed, both for the scaling below and when the grid changes the holder's
  // height.
  holder.SetPivot({0.5f, 1.0f});
  // Five cells of 230 and four gaps of 16 are 1214 wide, more than the card's 1000. At 0.78 the
  // row is about 947 and fits.
  holder.transform().SetLocalScale({0.78f, 0.78f, 1.0f});
  auto& grid = holder.sceneObject().AddComponent<CardGrid>();
  grid.columns = 5;
  grid.cell = kCell;
  handler.boughtCardHolder = &holder.sceneObject();
  ButtonLook ok;
  ok.color = kGreen;
  ok.caption = "COLLECT";
  engine::RectTransform& collect =
      HeldButton("Collect Button", card, {0.5f, 0.0f}, {0.0f, 120.0f}, {460, 140}, ok,
                 OnCards(handler, [](CardsHandler& h) { h.CloseBoughtCardPanel(); }));
  handler.boughtCardButton = &collect.sceneObject();
  // Only the collect button: the cards shown are not for pressing.
  auto& keys = panel.sceneObject().AddComponent<PanelKeys>();
  // HeldButton returned the holder, so the button is looked up among its children.
  keys.buttons = {collect.sceneObject().GetComponentInChildren<engine::Button>()};
  keys.stickMoves = true;
  handler.cardBuyAnim = &AddShopAnimator(card);
  panel.sceneObject().SetActive(false);
  handler.boughtCardPanel = &panel.sceneObject();
}

// Builds the detail view of one card: name band, picture with level badge, description, value
// rows, upgrade bar and the action buttons. Everything that changes from card to card is stored in
// the CardPanel; the rest is fixed decoration.
void BuildCardDetailPanel(engine::RectTransform& design, CardPanel& detail) {
  engine::RectTransform& root = Stretched("Card Panel", design);
  AddImage(root, nullptr, kDim);
  root.sceneObject().AddComponent<PressSink>();
  engine::RectTransform& card = Element("Card", root, {0.5f, 0.5f}, {0, 0}, {900, 1400});
  AddShape(card, engine::SpriteShape::RoundedPanel, kCard);
  // The animator sits on the card and not on the root, so the dimmed background is not what it
  // animates.
  detail.anim = &AddShopAnimator(card);

  engine::RectTransform& nameBand =
      Element("Name Band", card, {0.5f, 1.0f}, {0.0f, -10.0f}, {820, 130});
  detail.nameBGs = RarityFrames(nameBand, engine::SpriteShape::RoundedPanel);
  detail.nameText = &ShadowedLabel("Name", nameBand, {0.5f, 0.5f}, {0.0f, 4.0f}, {760, 110}, "",
                                   62.0f, kWhite, 5.0f);
  ButtonLook close;
  close.color = kRed;
  close.round = true;
  close.caption = "X";
  close.captionSize = 64.0f;
  // The pointer is kept because the button goes last in the key list at the end.
  engine::Button* closeButton =
      &AddButton("Close Button", card, {1.0f, 1.0f}, {-20.0f, -20.0f}, {130, 130}, close,
                 [panel = engine::Ref<CardPanel>(&detail)] {
                   if (panel) panel->CloseButton();
                 });

  engine::RectTransform& picture =
      Element("Picture", card, {0.5f, 1.0f}, {0.0f, -330.0f}, {280, 280});
  detail.iconBGs = RarityFrames(picture, engine::SpriteShape::Circle);
  engine::RectTransform& iconRect = Element("Icon", picture, {0.5f, 0.5f}, {0, 0}, {180, 180});
  detail.icon = &AddImage(iconRect, nullptr, kWhite);
  engine::RectTransform& badge =
      Element("Level Badge", picture, {1.0f, 0.0f}, {-20.0f, 20.0f}, {96, 96});
  AddShape(badge, engine::SpriteShape::Circle, kInk).raycastTarget = false;
  detail.levelText = &AddLabel(Stretched("Level", badge), "1", 50.0f, kWhite);

  engine::RectTransform& description =
      Element("Description", card, {0.5f, 1.0f}, {0.0f, -540.0f}, {780, 100});
  detail.descriptionText = &AddLabel(description, "", 40.0f, kInkSoft);
  detail.descriptionText->wordWrap = true;

  // Local pairing of a stat type with its caption. The sign and unit are part of the caption, so
  // the value label beside it needs only the number.
  struct RowLook {
    CardStatType type;
    const char* caption;
  };
  static constexpr RowLook kRows[] = {{CardStatType::damage, "Punch damage  +"},
                                      {CardStatType::defence, "Damage taken  -%"},
                                      {CardStatType::effect, "Max health  +"},
                                      {CardStatType::coolDown, "Skill cooldown  -%"},
                                      {CardStatType::duration, "Duration  s"}};
  engine::RectTransform& rows = Element("Values", card, {0.5f, 1.0f}, {0.0f, -790.0f}, {780, 300});
  for (size_t i = 0; i < std::size(kRows); ++i) {
    // All rows start at the same spot, as 0.0f * i adds nothing; the CardGrid added below gives
    // them their real places.
    engine::RectTransform& row = Element(std::string("Row ") + kRows[i].caption, rows, {0.5f, 1.0f},
                                         {0.0f, -40.0f - 0.0f * i}, {780, 72});
    AddShape(row, engine::SpriteShape::RoundedPanel, {0.92f, 0.90f, 0.97f, 1.0f}).raycastTarget =
        false;
    AddLabel(Element("Caption", row, {0.0f, 0.5f}, {250.0f, 0.0f}, {460, 64}), kRows[i].caption,
             40.0f, kInk, engine::TextAlignment::Left);
    // Ties the stat type to its value label and its row object, so the panel can fill in or hide a
    // row by type without knowing the order.
    CardPanel::Stat stat;
    stat.type = kRows[i].type;
    stat.valueText = &AddLabel(Element("Value", row, {1.0f, 0.5f}, {-110.0f, 0.0f}, {200, 64}), "",
                               44.0f, kGreen);
    stat.gameObject = &row.sceneObject();
    detail.stats.push_back(stat);
  }
  // Because the grid skips inactive children, hiding a row closes the gap. With cells of 72 and a
  // spacing of 10, the visible rows sit at -36, -118, -200 and so on, whichever stats they are.
  rows.sceneObject().AddComponent<CardGrid>();
  auto& rowGrid = *rows.sceneObject().GetComponent<CardGrid>();
  rowGrid.columns = 1;
  rowGrid.cell = {780, 72};
  rowGrid.spacing = {0, 10};
  rowGrid.padding = 0;

  engine::RectTransform& upgrade =
      Element("Upgrade", card, {0.5f, 0.0f}, {0.0f, 360.0f}, {700, 64});
  detail.upgradeHolder = &upgrade.sceneObject();
  // "Normal" with the bar and "Full" with the green pill share the holder as alternatives, and the
  // count lies beside them as a sibling, as in the small card view.
  engine::RectTransform& normal = Stretched("Normal", upgrade);
  detail.upgradeNormalHolder = &normal.sceneObject();
  detail.upgradeCardSlider = &AddBar("Copies", normal, {0.5f, 0.5f}, {0, 0}, {700, 64}, kTrack,
                                     {0.36f, 0.66f, 0.98f, 1.0f});
  engine::RectTransform& full = Stretched("Full", upgrade);
  AddShape(full, engine::SpriteShape::ToggleTrack, kGreen).raycastTarget = false;
  full.sceneObject().SetActive(false);
  detail.upgradeFullHolder = &full.sceneObject();
  detail.upgradeCardCountText = &AddLabel(Stretched("Count", upgrade), "", 40.0f, kInk);

  // The outer lambda borrows detail by reference, which is fine as it is called only inside this
  // function. The closure it returns is kept by the button, so that one holds a Ref instead.
  const auto onPanel = [&detail](void (CardPanel::*act)()) {
    return [panel = engine::Ref<CardPanel>(&detail), act] {
      if (panel) (panel.get()->*act)();
    };
  };
  ButtonLook enhance;
  enhance.color = kOrange;
  enhance.caption = "ENHANCE";
  enhance.captionSize = 50.0f;
  detail.enhanceButton = &AddButton("Enhance Button", card, {0.5f, 0.0f}, {-200.0f, 170.0f},
                                    {360, 140}, enhance, onPanel(&CardPanel::Enhance));
  ButtonLook equip;
  equip.color = kGreen;
  equip.caption = "EQUIP";
  equip.captionSize = 50.0f;
  // Equip and remove occupy the same place and size, so just one of the two holders is meant to be
  // visible at a time.
  engine::RectTransform& equipHolder =
      HeldButton("Equip Button", card, {0.5f, 0.0f}, {200.0f, 170.0f}, {360, 140}, equip,
                 onPanel(&CardPanel::Equip));
  detail.equipButton = equipHolder.sceneObject().GetComponentInChildren<engine::Button>();
  ButtonLook remove;
  remove.color = kRed;
  remove.caption = "REMOVE";
  remove.captionSize = 50.0f;
  engine::RectTransform& unequip =
      HeldButton("Unequip Button", card, {0.5f, 0.0f}, {200.0f, 170.0f}, {360, 140}, remove,
                 onPanel(&CardPanel::Unequip));
  // This field gets the holder object, while equipButton gets the Button component found inside
  // its holder.
  detail.unequipButton = &unequip.sceneObject();
  // No effect object is built for upgrades, so the field is set to null explicitly.
  detail.upgradeFX = nullptr;
  auto& keys = root.sceneObject().AddComponent<PanelKeys>();
  // The order sets the indices: enhance 0, equip 1, remove 2, close 3. defaultButton counts in
  // this list.
  keys.buttons = {detail.enhanceButton.get(), detail.equipButton.get(),
                  unequip.sceneObject().GetComponentInChildren<engine::Button>(), closeButton};
  keys.defaultButton = 1;  // equip, or remove when the card is worn
  keys.stickMoves = true;
  // Lets the keys act only while the panel exists and reports itself active.
  keys.answers = [panel = engine::Ref<CardPanel>(&detail)] { return panel && panel->IsActive(); };
  root.sceneObject().SetActive(false);
  // The frame is the whole root with its dimmed background, so showing or hiding it takes the
  // press sink and the key handler along.
  detail.frame = &root.sceneObject();
}

}  // namespace content
