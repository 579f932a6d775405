#pragma once
// The interface's fonts: DejaVu Sans and DejaVu Sans Bold, looked for first under data/fonts/
// (a copy shipped with the game), then where Debian's fonts-dejavu-core puts them. A font that
// cannot be found is reported once, naming every place searched; text in that style is then
// measured with rough fixed metrics and not drawn, so a run without fonts still works.
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

enum class FontStyle { Regular, Bold };

class FontLibrary {
 public:
  explicit FontLibrary(TextureAtlas& glyphAtlas);

  static const char* FileName(FontStyle style);
  static std::vector<std::filesystem::path> DefaultSearchFolders();
  // Takes effect for styles not loaded yet.
  void SetSearchFolders(std::vector<std::filesystem::path> folders);

  // The font of a style, or null when it is missing. Bold falls back to the regular face.
  Font* Get(FontStyle style);

 private:
  Font* Load(FontStyle style);

  TextureAtlas& glyphAtlas_;
  std::vector<std::filesystem::path> folders_;
  std::array<std::unique_ptr<Font>, 2> fonts_;
  std::array<bool, 2> tried_{};
};

}  // namespace engine
