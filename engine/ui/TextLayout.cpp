/*
 * Turns UTF-8 into codepoints, breaks them into lines and gives each glyph a rectangle.
 * MeasureText and LayoutText run the same BreakLines over the same Metrics, so text measured at
 * some style and width is laid out with identical breaks. Lines hold index ranges into the text,
 * not copies, so the text must stay unchanged until its glyphs are placed. Heights run upwards:
 * the first line has the highest baseline.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// What a font-less style measures with, in ems.
constexpr float kRoughAdvance = 0.55f;
constexpr float kRoughAscent = 0.8f;
constexpr float kRoughDescent = -0.2f;

class Metrics {
 public:
  // A font's metrics are scaled by fontSize / kBakeSize, while the rough ones are in ems and scale
  // by fontSize itself. At size 36 without a font, a character other than a newline advances 0.55
  // * 36 = 19.8.
  explicit Metrics(const TextStyle& style)
      : font_(style.font),
        scale_(style.fontSize / (style.font ? Font::kBakeSize : 1.0f)),
        lineSpacing_(style.lineSpacing) {}

  float Advance(char32_t c) const {
    if (c == U'\n') return 0.0f;
    return font_ ? font_->GetGlyph(c).advance * scale_ : kRoughAdvance * scale_;
  }
  float Kerning(char32_t left, char32_t right) const {
    return font_ ? font_->Kerning(left, right) * scale_ : 0.0f;
  }
  float ascent() const { return (font_ ? font_->ascent() : kRoughAscent) * scale_; }
  float descent() const { return (font_ ? font_->descent() : kRoughDescent) * scale_; }
  float lineHeight() const {
    const float gap = font_ ? font_->lineGap() * scale_ : 0.0f;
    return (ascent() - descent() + gap) * lineSpacing_;
  }
  // Line spacing stretches only the steps between baselines; the last line adds just its ascent
  // and descent. Without a font, three lines at size 36 and spacing 1.5 take 2 * 54 + 36 = 144.
  float BlockHeight(int lines) const {
    if (lines == 0) return 0.0f;
    return static_cast<float>(lines - 1) * lineHeight() + ascent() - descent();
  }
  Font* font() const { return font_; }
  float scale() const { return scale_; }

 private:
  Font* font_;
  float scale_;
  float lineSpacing_;
};

struct Line {
  size_t begin;
  size_t end;  // one past the last character shown
  float width;
  bool splitsWord = false;  // it ends inside a word too wide for any line
};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// The width of text[begin, end) with trailing blanks left out.
float Width(std::u32string_view text, size_t begin, size_t end, const Metrics& metrics) {
  while (end > begin && IsSpace(text[end - 1])) --end;
  float width = 0;
  for (size_t i = begin; i < end; ++i) {
    // No kerning before the first character of a line, the same rule as in BreakLines and
    // LayoutText, so the width used for alignment matches the distance the pen travels.
    if (i > begin) width += metrics.Kerning(text[i - 1], text[i]);
    width += metrics.Advance(text[i]);
  }
  return width;
}

// Greedy breaking, one paragraph (text between newlines) at a time.
std::vector<Line> BreakLines(std::u32string_view text, const Metrics& metrics, float wrapWidth) {
  std::vector<Line> lines;
  if (text.empty()) return lines;
  const bool wrap = wrapWidth < std::numeric_limits<float>::infinity();
  auto push = [&](size_t begin, size_t end) {
    lines.push_back({begin, end, Width(text, begin, end, metrics)});
  };
  // Without a font at size 10 a character advances 5.5. "aa bb" at width 20 reaches 16.5 after the
  // space, and the first b would make it 22, so the line ends at the space and the next one starts
  // at index 3.
  size_t lineStart = 0;
  while (true) {
    const size_t newline = text.find(U'\n', lineStart);
    const size_t paragraphEnd = newline == std::u32string_view::npos ? text.size() : newline;
    size_t i = lineStart;
    size_t lastSpace = std::u32string_view::npos;
    float pen = 0;
    while (wrap && i < paragraphEnd) {
      const char32_t c = text[i];
      const float advance =
          metrics.Advance(c) + (i > lineStart ? metrics.Kerning(text[i - 1], c) : 0.0f);
      // The first character of a line always stays, so every line makes progress.
      if (!IsSpace(c) && i > lineStart && pen + advance > wrapWidth) {
        size_t lineEnd = i;
        size_t next = i;
        // A space that opens the line (indentation) is no place to break.
        const bool splitsWord = lastSpace == std::u32string_view::npos || lastSpace <= lineStart;
        if (!splitsWord) {
          // Of several blanks in a row the last is the break; the earlier ones stay in the range,
          // and Width leaves them out.
          lineEnd = lastSpace;
          next = lastSpace + 1;
        }
        while (next < paragraphEnd && IsSpace(text[next])) ++next;
        push(lineStart, lineEnd);
        lines.back().splitsWord = splitsWord;
        // Scanning goes back to the start of the carried word, since its characters must be
        // measured again from the new line's left edge.
        lineStart = i = next;
        lastSpace = std::u32string_view::npos;
        pen = 0;
        continue;
      }
      if (IsSpace(c)) lastSpace = i;
      pen += advance;
      ++i;
    }
    push(lineStart, paragraphEnd);
    // A newline at the very end still leads to one more pass, so an "a" followed by a newline
    // gives two lines, the second empty.
    if (paragraphEnd == text.size()) break;
    lineStart = paragraphEnd + 1;
  }
  return lines;
}

float HorizontalFraction(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
      return 0.0f;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom:
      return 0.5f;
    default:
      return 1.0f;
  }
}

// 1 top, 0.5 middle, 0 bottom.
float VerticalFraction(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
      return 1.0f;
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right:
      return 0.5f;
    default:
      return 0.0f;
  }
}

float WrapWidth(const TextStyle& style, float width) {
  return style.wordWrap ? width : std::numeric_limits<float>::infinity();
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t codepoint = lead;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      codepoint = lead & 0x07;
    }
    // Stray continuation bytes and leads of 0xF8 and above match no branch, keep extra at 0 and
    // fail here, as does a sequence cut off by the end of the text.
    bool valid = lead < 0x80 || (extra > 0 && i + extra < text.size());
    for (size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    if (!valid || codepoint > 0x10FFFF) {
      decoded.push_back(U'\uFFFD');
      // Only one byte is skipped, so the bytes after a bad lead are read afresh: E2 82 41 gives
      // U+FFFD, U+FFFD, then A.
      ++i;
      continue;
    }
    decoded.push_back(codepoint);
    i += extra + 1;
  }
  return decoded;
}

TextExtent MeasureText(std::u32string_view text, const TextStyle& style, float wrapWidth) {
  const Metrics metrics(style);
  const auto lines = BreakLines(text, metrics, WrapWidth(style, wrapWidth));
  TextExtent extent;
  extent.lineCount = static_cast<int>(lines.size());
  for (const Line& line : lines) {
    extent.size.x = std::max(extent.size.x, line.width);
    extent.wordsBroken = extent.wordsBroken || line.splitsWord;
  }
  extent.size.y = metrics.BlockHeight(extent.lineCount);
  return extent;
}

TextLayout LayoutText(std::u32string_view text, const TextStyle& style, TextAlignment alignment,
                      const UiRect& rect) {
  const Metrics metrics(style);
  const auto lines = BreakLines(text, metrics, WrapWidth(style, rect.width()));
  TextLayout layout;
  layout.lineCount = static_cast<int>(lines.size());
  const float blockHeight = metrics.BlockHeight(layout.lineCount);
  for (const Line& line : lines) layout.size.x = std::max(layout.size.x, line.width);
  layout.size.y = blockHeight;

  const float vertical = VerticalFraction(alignment);
  // For a block 40 high in a rectangle 100 high, the block's top lies 100, 70 or 40 above the
  // rectangle's bottom for top, middle and bottom alignment. A block that is too tall makes the
  // remainder negative, so middle alignment overflows equally above and below.
  const float blockTop = rect.min.y + blockHeight + (rect.height() - blockHeight) * vertical;
  const float horizontal = HorizontalFraction(alignment);
  Font* font = metrics.font();
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float baseline =
        blockTop - metrics.ascent() - static_cast<float>(l) * metrics.lineHeight();
    float pen = rect.min.x + (rect.width() - line.width) * horizontal;
    // Without a font the line count and size are still reported, but no glyphs.
    if (!font) continue;
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += metrics.Kerning(text[i - 1], text[i]);
      const Glyph& glyph = font->GetGlyph(text[i]);
      if (glyph.hasPicture) {
        PlacedGlyph placed;
        placed.min = {pen + glyph.boxMin.x * metrics.scale(),
                      baseline + glyph.boxMin.y * metrics.scale()};
        placed.max = {pen + glyph.boxMax.x * metrics.scale(),
                      baseline + glyph.boxMax.y * metrics.scale()};
        placed.uvMin = glyph.region.uvMin;
        placed.uvMax = glyph.region.uvMax;
        placed.textureId = glyph.region.texture ? glyph.region.texture->id() : 0;
        layout.glyphs.push_back(placed);
      }
      // Characters without a picture still move the pen.
      pen += glyph.advance * metrics.scale();
    }
  }
  return layout;
}

}  // namespace engine
