/*
 * Lays out a label's text once and draws the stored result until an input changes. Measure and
 * Draw both go through LayoutFor, which compares the current fields and rectangle with the key of
 * the last layout and rebuilds only on a difference. With auto size on, the rebuild first searches
 * for a font size. Colour and gradient are applied at draw time and are not in the key, so
 * changing them costs no new layout.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <limits>

#include "engine/ui/UiResources.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

constexpr int kFitSteps = 10;

}  // namespace

// A new field that affects layout must join both this test and LayoutKey, or changing it would
// keep showing the old layout.
bool TextLabel::LayoutIsFor(const UiRect& rect) const {
  const LayoutKey& k = layoutKey_;
  return hasLayout_ && k.rect == rect && k.fontSize == fontSize && k.fontStyle == fontStyle &&
         k.alignment == alignment && k.wordWrap == wordWrap && k.autoSize == autoSize &&
         k.lineSpacing == lineSpacing && k.fontSizeMin == fontSizeMin &&
         k.fontSizeMax == fontSizeMax && k.text == text;
}

void TextLabel::RememberLayoutFor(const UiRect& rect) const {
  layoutKey_ = {text,        fontStyle, fontSize, lineSpacing, fontSizeMin,
                fontSizeMax, alignment, wordWrap, autoSize,    rect};
  hasLayout_ = true;
}

TextStyle TextLabel::StyleAt(float size) const {
  TextStyle style;
  style.font = UserInterface().resources().fonts().Get(fontStyle);
  style.fontSize = size;
  style.lineSpacing = lineSpacing;
  style.wordWrap = wordWrap;
  return style;
}

float TextLabel::FittingSize(const std::u32string& decoded, const UiRect& rect) const {
  // Splitting a word to make it fit does not count as fitting.
  auto fits = [&](float size) {
    const TextExtent measured = MeasureText(decoded, StyleAt(size), rect.width());
    return !measured.wordsBroken && measured.size.x <= rect.width() &&
           measured.size.y <= rect.height();
  };
  float low = std::min(fontSizeMin, fontSizeMax);
  float high = std::max(fontSizeMin, fontSizeMax);
  if (fits(high)) return high;
  if (!fits(low)) return low;
  // Here low is known to fit and high is known not to, so returning low gives a size that was
  // tested. Ten halvings of the default range, 18 to 72, leave a gap of 54 / 1024, about 0.05
  // units.
  for (int step = 0; step < kFitSteps; ++step) {
    const float middle = (low + high) * 0.5f;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

// The returned reference is to the one cached layout, which a later call with another rectangle
// overwrites.
const TextLayout& TextLabel::LayoutFor(const UiRect& rect) const {
  if (LayoutIsFor(rect)) return layout_;
  const std::u32string decoded = DecodeUtf8(text);
  layoutFontSize_ = autoSize ? FittingSize(decoded, rect) : fontSize;
  layout_ = LayoutText(decoded, StyleAt(layoutFontSize_), alignment, rect);
  RememberLayoutFor(rect);
  return layout_;
}

TextMeasure TextLabel::Measure() const {
  const TextLayout& layout = LayoutFor(rect());
  return {layout.size, layout.lineCount, layoutFontSize_};
}

// Ignores auto size and leaves the cached layout alone.
glm::vec2 TextLabel::PreferredSize() const {
  TextStyle style = StyleAt(fontSize);
  style.wordWrap = false;
  return MeasureText(DecodeUtf8(text), style, std::numeric_limits<float>::infinity()).size;
}

void TextLabel::Draw(UiMeshWriter& writer, const UiRect& rect, UiResources&) {
  const TextLayout& layout = LayoutFor(rect);
  const glm::vec4 base = drawColor();
  const VertexGradient plain;
  const VertexGradient& gradient = enableGradient ? colorGradient : plain;
  const glm::vec4 colors[4] = {base * gradient.bottomLeft, base * gradient.topLeft,
                               base * gradient.topRight, base * gradient.bottomRight};
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const glm::vec2 corners[4] = {
        glyph.min, {glyph.min.x, glyph.max.y}, glyph.max, {glyph.max.x, glyph.min.y}};
    const glm::vec2 uvs[4] = {
        {glyph.uvMin.x, glyph.uvMax.y}, glyph.uvMin, {glyph.uvMax.x, glyph.uvMin.y}, glyph.uvMax};
    writer.AddQuad(glyph.textureId, corners, uvs, colors);
  }
}

}  // namespace engine
