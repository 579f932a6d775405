/*
 * Builds the stage's interface controls in layers: Element and Stretched make the rectangles,
 * AddImage, AddShape and AddLabel put a graphic on them, and ShadowedLabel, AddButton and AddBar
 * combine these into finished controls. Creation order is drawing order, so shadows, lips and
 * tracks are made before what lies on them. Decorative shapes ignore touches, which leaves the
 * button's face to receive them. The returned references point to components owned by their scene
 * objects.
 */
#include "content/stage/StageWidgets.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/UserInterface.h"

namespace content {

// Scales the colour channels and keeps alpha. The green button's lip, with an amount of 0.32, goes
// from (0.27, 0.78, 0.42) to about (0.18, 0.53, 0.29). Keep the amount between 0 and 1, since more
// would give negative colours.
glm::vec4 Darker(glm::vec4 color, float amount) {
  return {glm::vec3(color) * (1.0f - amount), color.a};
}

engine::RectTransform& Element(const std::string& name, engine::RectTransform& parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::RectTransform& element = engine::CreateUiElement(name, &parent.transform());
  element.Place(anchor, position, size);
  return element;
}

engine::RectTransform& Stretched(const std::string& name, engine::RectTransform& parent,
                                 glm::vec4 inset) {
  engine::RectTransform& element = engine::CreateUiElement(name, &parent.transform());
  element.Stretch(inset);
  return element;
}

engine::SpritePtr Builtin(engine::SpriteShape shape) {
  return engine::UserInterface().resources().BuiltinSprite(shape);
}

engine::Image& AddImage(engine::RectTransform& element, engine::SpritePtr sprite, glm::vec4 color,
                        bool sliced) {
  auto& image = element.sceneObject().AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.type = sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
  image.color = color;
  return image;
}

engine::Image& AddShape(engine::RectTransform& element, engine::SpriteShape shape,
                        glm::vec4 color) {
  // A shape with a border is sliced, so its corners keep their form at any size. One without a
  // border is drawn whole and keeps its aspect, so it is not squashed in a rectangle of other
  // proportions.
  const bool sliced = engine::SpriteShapeBorder(shape) != glm::vec4(0.0f);
  engine::Image& image = AddImage(element, Builtin(shape), color, sliced);
  image.preserveAspect = !sliced;
  return image;
}

engine::TextLabel& AddLabel(engine::RectTransform& element, const std::string& text, float size,
                            glm::vec4 color, engine::TextAlignment alignment) {
  auto& label = element.sceneObject().AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = size;
  label.fontStyle = engine::FontStyle::Bold;
  label.alignment = alignment;
  label.wordWrap = false;
  label.color = color;
  return label;
}

// Runs late in the frame, so that changes made to the label earlier in the same frame already show
// in the shadow. Position is not copied: code that moves the label has to move the shadow too.
void LabelShadow::OnLateFrame() {
  auto* own = sceneObject().GetComponent<engine::TextLabel>();
  if (!source || !own) return;
  own->text = source->text;
  own->fontSize = source->fontSize;
  // The alphas multiply: a label faded to 0.5 leaves the 0.45 shadow at 0.225, and a fully faded
  // label leaves none.
  own->color = {glm::vec3(shade), shade.a * source->color.a};
  own->sceneObject().transform().SetLocalScale(source->transform().localScale());
}

engine::TextLabel& ShadowedLabel(const std::string& name, engine::RectTransform& parent,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                 const std::string& text, float fontSize, glm::vec4 color,
                                 float offset) {
  // Made before the label so that it lies behind it. Y grows upwards, so the offset is subtracted:
  // a label at 100 with the default 6 has its shadow at 94.
  engine::RectTransform& shadowRect =
      Element(name + " Shadow", parent, anchor, position + glm::vec2(0.0f, -offset), size);
  engine::TextLabel& shadow = AddLabel(shadowRect, text, fontSize, ui_palette::kShadow);
  engine::RectTransform& rect = Element(name, parent, anchor, position, size);
  engine::TextLabel& label = AddLabel(rect, text, fontSize, color);
  auto& follower = shadowRect.sceneObject().AddComponent<LabelShadow>();
  // Only the label is returned; callers change that one and the shadow follows through this link.
  follower.source = &label;
  shadow.color = ui_palette::kShadow;
  return label;
}

engine::Button& AddButton(const std::string& name, engine::RectTransform& parent, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, const ButtonLook& look,
                          std::function<void()> onClick) {
  const engine::SpriteShape shape =
      look.round ? engine::SpriteShape::Circle : engine::SpriteShape::RoundedPanel;
  // The lip: the same shape a little lower and darker, so the button stands off the screen.
  engine::RectTransform& lip =
      Element(name + " Lip", parent, anchor, position + glm::vec2(0.0f, -10.0f), size);
  AddShape(lip, shape, Darker(look.color, 0.32f)).raycastTarget = false;
  engine::RectTransform& face = Element(name, parent, anchor, position, size);
  AddShape(face, shape, look.color);
  if (!look.round) {
    // A faint highlight near the top. On a 300 by 140 button it measures 258 by 42 and sits 30.8
    // below the top edge.
    engine::RectTransform& shine = Element("Shine", face, {0.5f, 1.0f}, {0.0f, -size.y * 0.22f},
                                           size * glm::vec2(0.86f, 0.3f));
    AddShape(shine, shape, {1.0f, 1.0f, 1.0f, 0.16f}).raycastTarget = false;
  }
  // With both parts the icon moves to the left edge and the caption gives up room for it; a single
  // part is centred. At a height of 140 the default icon is 77 wide and centred 77 from the left,
  // and the caption's area starts at 70.
  const bool both = look.icon && !look.caption.empty();
  if (look.icon) {
    const float iconSize = look.iconSize > 0 ? look.iconSize : size.y * 0.55f;
    const glm::vec2 anchorAt = both ? glm::vec2(0.0f, 0.5f) : glm::vec2(0.5f);
    const glm::vec2 at = both ? glm::vec2(size.y * 0.55f, 0.0f) : glm::vec2(0.0f);
    engine::RectTransform& icon = Element("Icon", face, anchorAt, at, glm::vec2(iconSize));
    auto& image = AddImage(icon, look.icon, ui_palette::kWhite);
    image.preserveAspect = true;
    image.raycastTarget = false;
  }
  if (!look.caption.empty()) {
    const float left = both ? size.y * 0.5f : 0.0f;
    engine::RectTransform& caption = Stretched("Caption", face, {left, 6.0f, 0.0f, 0.0f});
    AddLabel(caption, look.caption, look.captionSize, ui_palette::kWhite);
  }
  auto& button = face.sceneObject().AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(onClick));
  return button;
}

engine::Slider& AddBar(const std::string& name, engine::RectTransform& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 track, glm::vec4 fill) {
  engine::RectTransform& bar = Element(name, parent, anchor, position, size);
  AddShape(bar, engine::SpriteShape::ToggleTrack, track).raycastTarget = false;
  // The inset of 5 on each side leaves a rim of the track visible around a full bar.
  engine::RectTransform& fillArea = Stretched("Fill Area", bar, glm::vec4(5.0f));
  engine::RectTransform& fillRect = Stretched("Fill", fillArea);
  AddShape(fillRect, engine::SpriteShape::ToggleTrack, fill).raycastTarget = false;
  auto& slider = bar.sceneObject().AddComponent<engine::Slider>();
  slider.fillRect = &fillRect;
  // Players cannot drag the bar, and with no transition the disabled state does not tint it. The
  // starting value is set without notifying listeners.
  slider.SetInteractable(false);
  slider.transition = engine::SelectionTransition::None;
  slider.SetValueWithoutNotify(0.0f);
  return slider;
}

}  // namespace content
