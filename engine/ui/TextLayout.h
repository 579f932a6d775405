#pragma once
// Placing text in a rectangle: line breaks (explicit newlines, and word wrap at spaces; a word
// wider than the whole line is broken between characters), alignment, and measurement.
// Sizes are canvas units; `fontSize` is the height of the font's em.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

struct TextStyle {
  Font* font = nullptr;  // none: rough fixed metrics, and nothing is drawn
  float fontSize = 36.0f;
  float lineSpacing = 1.0f;  // multiplies the font's line height
  bool wordWrap = true;
};

struct PlacedGlyph {
  glm::vec2 min{0.0f};  // local corners of the glyph's picture
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};  // top-left
  glm::vec2 uvMax{0.0f};  // bottom-right
  int textureId = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  glm::vec2 size{0.0f};  // the widest line, and the height of the block of lines
};

// Invalid bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

struct TextExtent {
  glm::vec2 size{0.0f};  // the widest line, and the height of the block of lines
  int lineCount = 0;
  bool wordsBroken = false;  // some word was wider than a line and had to be split
};

// What the text takes when it wraps at `wrapWidth` (with word wrap on).
TextExtent MeasureText(std::u32string_view text, const TextStyle& style, float wrapWidth);
// Lines and glyph pictures placed in `rect`, wrapping at its width when word wrap is on.
// Text that does not fit overflows the rectangle; it is not cut.
TextLayout LayoutText(std::u32string_view text, const TextStyle& style, TextAlignment alignment,
                      const UiRect& rect);

}  // namespace engine
