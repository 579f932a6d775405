#pragma once
// Building blocks of the stage interface: placed elements, images, bold labels with a soft
// drop shadow, round and pill buttons, and bars. Sizes are in design units (a portrait screen
// is 1080 across); colours come from the palette below.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/TextLabel.h"

namespace content {

namespace ui_palette {
inline constexpr glm::vec4 kInk{0.18f, 0.14f, 0.28f, 1.0f};
inline constexpr glm::vec4 kInkSoft{0.42f, 0.38f, 0.54f, 1.0f};
inline constexpr glm::vec4 kCard{1.0f, 0.98f, 0.95f, 1.0f};
inline constexpr glm::vec4 kDim{0.08f, 0.06f, 0.16f, 0.62f};
inline constexpr glm::vec4 kGlass{0.12f, 0.10f, 0.24f, 0.55f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kShadow{0.10f, 0.06f, 0.22f, 0.45f};
inline constexpr glm::vec4 kGreen{0.27f, 0.78f, 0.42f, 1.0f};
inline constexpr glm::vec4 kOrange{1.0f, 0.56f, 0.20f, 1.0f};
inline constexpr glm::vec4 kRed{0.93f, 0.27f, 0.33f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr glm::vec4 kTrack{0.86f, 0.84f, 0.92f, 1.0f};
}  // namespace ui_palette

engine::RectTransform& Element(const std::string& name, engine::RectTransform& parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Stretched over the parent, edges inset by (left, bottom, right, top).
engine::RectTransform& Stretched(const std::string& name, engine::RectTransform& parent,
                                 glm::vec4 inset = glm::vec4(0.0f));

engine::Image& AddImage(engine::RectTransform& element, engine::SpritePtr sprite, glm::vec4 color,
                        bool sliced = false);
engine::Image& AddShape(engine::RectTransform& element, engine::SpriteShape shape, glm::vec4 color);
engine::SpritePtr Builtin(engine::SpriteShape shape);

engine::TextLabel& AddLabel(engine::RectTransform& element, const std::string& text, float size,
                            glm::vec4 color,
                            engine::TextAlignment alignment = engine::TextAlignment::Center);

// A label over a copy of itself drawn `offset` lower in the shadow colour; the copy follows
// the label's text and fades with it.
class LabelShadow : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> source;
  glm::vec4 shade = ui_palette::kShadow;

 protected:
  void OnLateFrame() override;
};
engine::TextLabel& ShadowedLabel(const std::string& name, engine::RectTransform& parent,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                 const std::string& text, float fontSize, glm::vec4 color,
                                 float offset = 6.0f);

// A coloured button with a darker lip under it, a picture and/or a caption, calling `onClick`.
struct ButtonLook {
  glm::vec4 color = ui_palette::kGreen;
  std::string caption;
  float captionSize = 56.0f;
  engine::SpritePtr icon;
  float iconSize = 0;
  bool round = false;
};
engine::Button& AddButton(const std::string& name, engine::RectTransform& parent, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, const ButtonLook& look,
                          std::function<void()> onClick);

// A bar that shows a value (no handle, not pressed by the player): progress, timer, health.
engine::Slider& AddBar(const std::string& name, engine::RectTransform& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 track, glm::vec4 fill);

glm::vec4 Darker(glm::vec4 color, float amount = 0.25f);

}  // namespace content
