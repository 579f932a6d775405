/*
 * Loads a font file and turns its characters into measured glyphs. Load checks the data and fixes
 * the one scale by which metrics, advances, boxes and kerning are brought to pixels. GetGlyph
 * measures a character once through Bake, which reserves atlas space and leaves a callback to
 * rasterise the picture later. That callback holds the shared Face rather than the Font.
 */
#include "engine/ui/Font.h"

#include <fstream>

// stb_truetype's code lives in this one file, private to it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

// stbtt_InitFont stores a pointer to the bytes in info, so the two must live together and the
// bytes must not change afterwards.
struct Font::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

namespace {

RgbaImage Rasterise(const stbtt_fontinfo& info, int index, float scale, int width, int height) {
  std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
  stbtt_MakeGlyphBitmap(&info, coverage.data(), width, height, width, scale, scale, index);
  RgbaImage picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = picture.At(x, y);
      // The colour stays white even where coverage is 0, so blending neighbouring pixels does not
      // darken a glyph's edge; the shape is in alpha alone.
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = coverage[static_cast<size_t>(y) * width + x];
    }
  }
  return picture;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, TextureAtlas& atlas,
                                 std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path.string();
    return nullptr;
  }
  // Read in one go: a character at a time costs milliseconds for a font file.
  file.seekg(0, std::ios::end);
  // tellg gives -1 on failure, which like an empty file leads to no bytes and is turned down by
  // the length check below.
  const std::streamoff size = file.tellg();
  file.seekg(0, std::ios::beg);
  std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  if (!bytes.empty() &&
      !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot read " + path.string();
    return nullptr;
  }
  // stb_truetype reads the tables it is pointed at without bounds checks, so at least make
  // sure the offset table it starts from is there.
  if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(bytes.data(), 0) != 0) {
    error = path.string() + " is not a TrueType font";
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font(path, std::move(bytes), atlas));
  if (!stbtt_InitFont(&font->face_->info, font->face_->bytes.data(), 0)) {
    error = path.string() + " is not a TrueType font";
    return nullptr;
  }
  stbtt_fontinfo& info = font->face_->info;
  // For a font with 2048 units to the em the scale is 64 / 2048 = 0.03125, so an advance of 1024
  // units becomes 32 pixels.
  font->scale_ = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  font->ascent_ = static_cast<float>(ascent) * font->scale_;
  font->descent_ = static_cast<float>(descent) * font->scale_;
  font->lineGap_ = static_cast<float>(lineGap) * font->scale_;
  return font;
}

Font::Font(std::filesystem::path path, std::vector<unsigned char> bytes, TextureAtlas& atlas)
    : path_(std::move(path)), face_(std::make_shared<Face>()), atlas_(atlas) {
  face_->bytes = std::move(bytes);
}

Font::~Font() = default;

const Glyph& Font::GetGlyph(char32_t codepoint) {
  auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end()) return found->second;
  // References into an unordered_map survive rehashing, so a returned glyph stays valid while
  // others are added.
  return glyphs_.emplace(codepoint, Bake(codepoint)).first->second;
}

Glyph Font::Bake(char32_t codepoint) {
  const stbtt_fontinfo& info = face_->info;
  const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  Glyph glyph;
  int advance = 0;
  int leftBearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &leftBearing);
  glyph.advance = static_cast<float>(advance) * scale_;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, index, scale_, scale_, &x0, &y0, &x1, &y1);
  const int width = x1 - x0;
  const int height = y1 - y0;
  // A blank such as a space keeps its advance but takes no atlas room.
  if (width <= 0 || height <= 0) return glyph;

  glyph.hasPicture = true;
  // Everything is captured by value because the picture is drawn after this call has returned.
  glyph.region = atlas_.Add({width, height}, [face = face_, index, scale = scale_, width, height] {
    return Rasterise(face->info, index, scale, width, height);
  });
  // stb measures y downwards from the baseline.
  glyph.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
  // Negating y swaps top and bottom: y0 = -45 and y1 = 3 give a box from -3 up to 45.
  glyph.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
  return glyph;
}

// Gives the adjustment to add to the left glyph's advance, 0 when the font has none for the pair.
float Font::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         scale_;
}

}  // namespace engine
