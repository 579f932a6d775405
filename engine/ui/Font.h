#pragma once
// A TrueType font, read with stb_truetype. Glyphs are measured the first time they are needed
// and drawn once, at kBakeSize pixels to the em, into a shared glyph atlas when its page is
// first drawn (a run that never draws never rasterises one); text of any size scales those
// pictures. All metrics below are in pixels at the bake size, y up from the baseline.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/TextureAtlas.h"

namespace engine {

struct Glyph {
  float advance = 0;
  // The picture's corners relative to the pen on the baseline; empty for blanks (spaces).
  glm::vec2 boxMin{0.0f};
  glm::vec2 boxMax{0.0f};
  bool hasPicture = false;
  AtlasRegion region;
};

class Font {
 public:
  static constexpr float kBakeSize = 64.0f;

  // Null with `error` set when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& path, TextureAtlas& atlas,
                                    std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::filesystem::path& path() const { return path_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineGap() const { return lineGap_; }

  // A character the font lacks shows the font's "missing" box.
  const Glyph& GetGlyph(char32_t codepoint);
  float Kerning(char32_t left, char32_t right) const;

 private:
  struct Face;
  Font(std::filesystem::path path, std::vector<unsigned char> bytes, TextureAtlas& atlas);
  Glyph Bake(char32_t codepoint);

  std::filesystem::path path_;
  // Shared with the glyphs waiting to be drawn, which may outlive the font in their page.
  std::shared_ptr<Face> face_;
  TextureAtlas& atlas_;
  float scale_ = 1;
  float ascent_ = 0;
  float descent_ = 0;
  float lineGap_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
