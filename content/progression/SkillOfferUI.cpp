/*
 * Builds the interface objects of levelling up in code. Small helpers create a placed or stretched
 * element and put an image or a text on it; the Build functions combine them and return references
 * to the parts that other code drives. The two card templates add a SkillUIBehaviour to their root
 * and fill in its references. The offer panel and the hint's press layer end up inactive, and the
 * hint takes a reference to the offer panel, so the panel has to be built first.
 */
#include "content/progression/SkillOfferUI.h"

#include <string>

#include "content/progression/OfferWidgets.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UserInterface.h"
#include "presentation/PanelKeys.h"
#include "presentation/PressGuard.h"

namespace content {

namespace {

using engine::RectTransform;
using engine::SpriteShape;
using engine::TextAlignment;

namespace colours {
constexpr glm::vec4 kInk{0.18f, 0.16f, 0.30f, 1.0f};
constexpr glm::vec4 kSoftInk{0.30f, 0.28f, 0.42f, 1.0f};
constexpr glm::vec4 kCard{1.0f, 0.99f, 0.96f, 1.0f};
constexpr glm::vec4 kCardEdge{1.0f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 kTag{1.0f, 0.52f, 0.20f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kDim{0.05f, 0.04f, 0.12f, 0.68f};
constexpr glm::vec4 kHint{0.16f, 0.12f, 0.30f, 0.9f};
constexpr glm::vec4 kTrack{0.10f, 0.10f, 0.20f, 0.55f};
constexpr glm::vec4 kFill{0.36f, 0.86f, 1.0f, 1.0f};
constexpr glm::vec4 kBadge{0.55f, 0.36f, 0.98f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.25f, 1.0f};
constexpr glm::vec4 kOrange{1.0f, 0.50f, 0.20f, 1.0f};
}  // namespace colours

// The anchor is a fraction of the parent's rectangle, {0.5, 1} being the middle of its top edge,
// and the position is an offset from there in canvas units, so a negative y goes down from the
// top.
RectTransform& Element(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size) {
  RectTransform& element = engine::CreateUiElement(name, &parent);
  element.Place(anchor, position, size);
  return element;
}

// Covers the whole parent. Callers that want an inset call Stretch again with four margins, which
// replace the full cover.
RectTransform& Filling(const std::string& name, engine::Transform& parent) {
  RectTransform& element = engine::CreateUiElement(name, &parent);
  element.Stretch();
  return element;
}

engine::Image& AddImage(RectTransform& element, SpriteShape shape, glm::vec4 colour,
                        bool catchesPointer = false) {
  auto& image = element.sceneObject().AddComponent<engine::Image>();
  image.sprite = engine::UserInterface().resources().BuiltinSprite(shape);
  // A shape with a border is drawn sliced, so its corners keep their form at whatever size the
  // element has; an all-zero border means there is nothing to slice.
  image.type = engine::SpriteShapeBorder(shape) != glm::vec4(0.0f) ? engine::ImageType::Sliced
                                                                   : engine::ImageType::Simple;
  image.color = colour;
  // Off unless asked for, so decoration does not take a press meant for the graphic behind it.
  image.raycastTarget = catchesPointer;
  return image;
}

engine::TextLabel& AddText(RectTransform& element, const std::string& text, float size,
                           TextAlignment alignment, glm::vec4 colour, bool bold = true) {
  auto& label = element.sceneObject().AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = size;
  label.fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Regular;
  label.alignment = alignment;
  label.color = colour;
  return label;
}

// Fills the root of one offer card. The texts start empty and the icon and badge with stand-by
// looks; the behaviour holds references to them all so that it can show a skill on them.
void BuildCard(engine::SceneObject& root) {
  RectTransform& card = engine::RectOf(root);
  card.Place({0.5f, 0.5f}, {0, 0}, kOfferCardSize);
  // The gold edge is a slightly larger panel behind the card's face.
  AddImage(Filling("Edge", root.transform()), SpriteShape::RoundedPanel, colours::kCardEdge);
  RectTransform& face = Filling("Face", root.transform());
  // The inset leaves the gold edge visible: a card of 960 x 280 gets a face of 944 x 264.
  face.Stretch({8, 8, 8, 8});
  // The one image of the card that catches the pointer, and the button's target graphic below.
  // Without it a press would find nothing to hit on the card.
  engine::Image& faceImage = AddImage(face, SpriteShape::RoundedPanel, colours::kCard, true);

  auto& behaviour = root.AddComponent<Skills::SkillUIBehaviour>();
  RectTransform& badge = Element("Badge", face.transform(), {0, 0.5f}, {136, 0}, {196, 196});
  behaviour.badge = &AddImage(badge, SpriteShape::Circle, colours::kBadge);
  RectTransform& icon = Element("Icon", badge.transform(), {0.5f, 0.5f}, {0, 0}, {128, 128});
  behaviour.icon = &AddImage(icon, SpriteShape::Star, colours::kWhite);
  behaviour.icon->preserveAspect = true;

  RectTransform& name = Element("Name", face.transform(), {0, 1}, {470, -64}, {420, 72});
  behaviour.nameText = &AddText(name, "", 54, TextAlignment::Left, colours::kInk);
  // A long name shrinks from 54 down to 36 and, with wrapping off, stays on one line, clear of the
  // description under it.
  behaviour.nameText->autoSize = true;
  behaviour.nameText->fontSizeMax = 54;
  behaviour.nameText->fontSizeMin = 36;
  behaviour.nameText->wordWrap = false;

  RectTransform& tag = Element("Level Tag", face.transform(), {1, 1}, {-120, -62}, {196, 60});
  AddImage(tag, SpriteShape::ToggleTrack, colours::kTag);
  behaviour.levelText =
      &AddText(Filling("Text", tag.transform()), "", 32, TextAlignment::Center, colours::kWhite);

  RectTransform& description =
      Element("Description", face.transform(), {0, 0}, {590, 84}, {660, 140});
  behaviour.descriptionText =
      &AddText(description, "", 40, TextAlignment::TopLeft, colours::kSoftInk, false);
  // A longer description may shrink from 40 down to 28 to fit its box of 660 x 140.
  behaviour.descriptionText->autoSize = true;
  behaviour.descriptionText->fontSizeMax = 40;
  behaviour.descriptionText->fontSizeMin = 28;

  auto& button = root.AddComponent<engine::Button>();
  button.targetGraphic = &faceImage;
  // The handler keeps a Ref and tests it before the call, so a press with no behaviour behind it
  // does nothing.
  engine::Ref<Skills::SkillUIBehaviour> card_(&behaviour);
  button.onClick.AddListener([card_] {
    if (card_) card_->OnClick();
  });
}

// The small badge has no texts and no button, so the behaviour's text references stay as it
// declares them. None of its images catches the pointer, so it does not block presses on the play
// field.
void BuildOwnedCard(engine::SceneObject& root) {
  RectTransform& card = engine::RectOf(root);
  card.Place({0.5f, 1}, {0, 0}, {kOwnedCardSize, kOwnedCardSize});
  auto& behaviour = root.AddComponent<Skills::SkillUIBehaviour>();
  AddImage(Filling("Rim", root.transform()), SpriteShape::Circle, colours::kWhite);
  RectTransform& badge = Filling("Badge", root.transform());
  badge.Stretch({5, 5, 5, 5});
  behaviour.badge = &AddImage(badge, SpriteShape::Circle, colours::kBadge);
  // The icon's side is 84 * 0.62, about 52 units, so its diagonal of about 73.7 just fits the
  // badge's circle, which is 84 - 2 * 5 = 74 across. A larger factor would push the corners of a
  // square icon over the rim.
  RectTransform& icon = Element("Icon", badge.transform(), {0.5f, 0.5f}, {0, 0},
                                {kOwnedCardSize * 0.62f, kOwnedCardSize * 0.62f});
  behaviour.icon = &AddImage(icon, SpriteShape::Star, colours::kWhite);
  behaviour.icon->preserveAspect = true;
}

// A column of owned-skill badges down one screen edge, clear of the bars in the middle.
engine::SceneObject& Column(engine::SceneObject& hudLayer, const std::string& name, float x) {
  // The sign of x picks the screen edge: 64 anchors the column at the left and -64 at the right,
  // both 64 units inwards.
  RectTransform& column =
      Element(name, hudLayer.transform(), {x < 0 ? 1.0f : 0.0f, 1}, {x, -700}, {96, 800});
  auto& stack = column.sceneObject().AddComponent<ChildStack>();
  stack.spacing = 14;
  stack.alignStart = true;
  return column.sceneObject();
}

}  // namespace

LevelBar BuildLevelBar(engine::SceneObject& hudLayer) {
  // A thin bar along the top edge, above the stage's own top row, with the level badge at its
  // right end.
  RectTransform& holder =
      Element("Level Bar", hudLayer.transform(), {0.5f, 1}, {-44, -46}, {920, 36});
  AddImage(holder, SpriteShape::ToggleTrack, colours::kTrack);
  RectTransform& fillArea = Filling("Fill Area", holder.transform());
  // The fill lives in its own area, 5 units inside the track, so even a full bar leaves a border
  // of the track visible.
  fillArea.Stretch({5, 5, 5, 5});
  RectTransform& fill = Filling("Fill", fillArea.transform());
  AddImage(fill, SpriteShape::ToggleTrack, colours::kFill);
  auto& slider = holder.sceneObject().AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  // The bar starts empty without telling listeners of a value change.
  slider.SetValueWithoutNotify(0);

  // A child of the bar anchored to its right end, so moving or resizing the bar takes the badge
  // along.
  RectTransform& badge = Element("Level Badge", holder.transform(), {1, 0.5f}, {50, -4}, {84, 84});
  AddImage(badge, SpriteShape::Circle, colours::kGold);
  RectTransform& inner = Filling("Inner", badge.transform());
  // Leaves a gold ring 6 units wide: the inner disc is 72 of the badge's 84 units across.
  inner.Stretch({6, 6, 6, 6});
  AddImage(inner, SpriteShape::Circle, colours::kBadge);
  RectTransform& caption = Element("Caption", badge.transform(), {0.5f, 1}, {0, -22}, {80, 22});
  AddText(caption, "LV", 20, TextAlignment::Center, colours::kGold);
  RectTransform& number = Element("Number", badge.transform(), {0.5f, 0.5f}, {0, -8}, {80, 48});
  engine::TextLabel& levelText = AddText(number, "1", 42, TextAlignment::Center, colours::kWhite);
  return {&slider, &levelText};
}

OwnedSkillRows BuildOwnedSkillRows(engine::SceneObject& hudLayer) {
  return {&Column(hudLayer, "Active Skills", 64), &Column(hudLayer, "Passive Skills", -64)};
}

OfferPanel BuildOfferPanel(engine::SceneObject& canvas, int cardCount) {
  RectTransform& panel = Filling("Skill Offer", canvas.transform());
  // The dim backdrop takes every press, so nothing under the panel reacts to a pick.
  AddImage(panel, SpriteShape::Circle, colours::kDim, true).sprite = nullptr;
  auto& group = panel.sceneObject().AddComponent<engine::CanvasGroup>();
  auto& animator = panel.sceneObject().AddComponent<engine::Animator>();
  // A tap meant for the game must not pick a card that appears under the finger.
  panel.sceneObject().AddComponent<PressGuard>();
  // 1/2/3, or left/right (d-pad) and Enter/Space/A, pick a card without a pointer.
  panel.sceneObject().AddComponent<PanelKeys>().numberKeys = true;

  // The window holds the title and the cards apart from the panel's backdrop, so it can be moved
  // or scaled while the backdrop keeps covering the screen.
  RectTransform& window = Filling("Window", panel.transform());
  RectTransform& title = Element("Title", window.transform(), {0.5f, 1}, {0, -300}, {1000, 150});
  engine::TextLabel& titleText =
      AddText(title, "LEVEL UP!", 124, TextAlignment::Center, colours::kWhite);
  titleText.enableGradient = true;
  titleText.colorGradient = {colours::kGold, colours::kGold, colours::kOrange, colours::kOrange};
  RectTransform& subtitle =
      Element("Subtitle", window.transform(), {0.5f, 1}, {0, -410}, {1000, 70});
  AddText(subtitle, "Choose a skill", 52, TextAlignment::Center, colours::kWhite);

  // Every card counts with one spacing: three cards give 3 * (280 + 36) = 948 units, one spacing
  // more than the cards and the gaps between them take up. The stack below must use the same
  // spacing, or the cards would no longer match this height.
  const float height = static_cast<float>(cardCount) * (kOfferCardSize.y + kOfferCardSpacing);
  RectTransform& cards =
      Element("Cards", window.transform(), {0.5f, 0.5f}, {0, -80}, {kOfferCardSize.x, height});
  auto& stack = cards.sceneObject().AddComponent<ChildStack>();
  stack.spacing = kOfferCardSpacing;

  auto& motion = panel.sceneObject().AddComponent<OfferPanelMotion>();
  motion.animator = &animator;
  motion.group = &group;
  motion.window = &window.sceneObject();
  // Switched off last, once all components are in place and wired. Showing the panel is left to
  // the holder of the returned reference.
  panel.sceneObject().SetActive(false);
  return {&panel.sceneObject(), &cards.sceneObject(), &animator};
}

void BuildContinueHint(engine::SceneObject& canvas, engine::Ref<engine::SceneObject> offerPanel) {
  RectTransform& holder = Filling("Continue Hint", canvas.transform());
  // While the hint is up, the resuming press lands on this clear layer and not on a button of
  // the head-up display (a press on pause would pause the game it is resuming).
  RectTransform& catcher = Filling("Press Catcher", holder.transform());
  // Without a sprite and with zero alpha the layer cannot be seen, but it is still a pointer
  // target over the whole canvas.
  AddImage(catcher, SpriteShape::Circle, glm::vec4(0.0f), true).sprite = nullptr;
  // Low on the screen, clear of the player in the middle.
  RectTransform& pill = Element("Hint", catcher.transform(), {0.5f, 0.28f}, {0, 0}, {760, 140});
  AddImage(pill, SpriteShape::ToggleTrack, colours::kHint);
  AddText(Filling("Text", pill.transform()), "Tap to continue", 60, TextAlignment::Center,
          colours::kWhite);
  // The group sits on the pill, so it covers the pill and its text and leaves the invisible
  // catcher out.
  auto& group = pill.sceneObject().AddComponent<engine::CanvasGroup>();
  // The component sits on the holder, which stays active, and not on the catcher that is switched
  // off below; on the catcher it would be switched off along with the hint it has to show.
  auto& hint = holder.sceneObject().AddComponent<ContinueHint>();
  hint.hint = &catcher.sceneObject();
  hint.group = &group;
  hint.offerPanel = std::move(offerPanel);
  catcher.sceneObject().SetActive(false);
}

// The typed template relies on BuildCard adding a SkillUIBehaviour to the root; the same holds for
// BuildOwnedCard below.
engine::TemplateOf<Skills::SkillUIBehaviour> OfferCardTemplate() {
  return engine::TemplateOf<Skills::SkillUIBehaviour>(engine::Template("Skill Card", BuildCard));
}

engine::TemplateOf<Skills::SkillUIBehaviour> OwnedCardTemplate() {
  return engine::TemplateOf<Skills::SkillUIBehaviour>(
      engine::Template("Owned Skill", BuildOwnedCard));
}

}  // namespace content
