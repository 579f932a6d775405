#pragma once
// A text label: UTF-8 text in a rectangle, with size, alignment, word wrap, optional auto
// size (the largest size between fontSizeMin and fontSizeMax at which it fits), and an
// optional four-corner colour gradient. The gradient colours each character's picture, corner
// by corner, and multiplies the label's colour. Labels are not hit by the pointer unless
// `raycastTarget` is turned on, so text lying on a button never steals its presses.
#include <string>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct VertexGradient {
  glm::vec4 topLeft{1.0f};
  glm::vec4 topRight{1.0f};
  glm::vec4 bottomLeft{1.0f};
  glm::vec4 bottomRight{1.0f};
  bool operator==(const VertexGradient&) const = default;
};

struct TextMeasure {
  glm::vec2 size{0.0f};  // widest line, height of the lines
  int lineCount = 0;
  float fontSize = 0;  // the size drawn (the auto size when that is on)
};

class TextLabel : public Graphic {
 public:
  TextLabel() { raycastTarget = false; }

  std::string text;
  FontStyle fontStyle = FontStyle::Regular;
  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wordWrap = true;
  float lineSpacing = 1.0f;
  bool autoSize = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  bool enableGradient = false;
  VertexGradient colorGradient;

  // As laid out in the label's rectangle now.
  TextMeasure Measure() const;
  // The size of the text on one line per paragraph (no wrapping), at `fontSize`.
  glm::vec2 PreferredSize() const;

  void Draw(UiMeshWriter& writer, const UiRect& rect, UiResources& resources) override;

 private:
  // What the cached layout was made from; labels rarely change, so most frames reuse it.
  struct LayoutKey {
    std::string text;
    FontStyle fontStyle = FontStyle::Regular;
    float fontSize = 0, lineSpacing = 0, fontSizeMin = 0, fontSizeMax = 0;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = false, autoSize = false;
    UiRect rect;
  };
  bool LayoutIsFor(const UiRect& rect) const;
  void RememberLayoutFor(const UiRect& rect) const;
  TextStyle StyleAt(float size) const;
  float FittingSize(const std::u32string& decoded, const UiRect& rect) const;
  const TextLayout& LayoutFor(const UiRect& rect) const;

  mutable bool hasLayout_ = false;
  mutable LayoutKey layoutKey_;
  mutable TextLayout layout_;
  mutable float layoutFontSize_ = 0;
};

}  // namespace engine
