/*
 * Finds font files on first request and keeps the outcome, good or bad. Get calls Load at most
 * once per style; Load walks the folders in order and takes the first file that loads.
 */
#include "engine/ui/FontLibrary.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

size_t Index(FontStyle style) {
  return static_cast<size_t>(style);
}

}  // namespace

FontLibrary::FontLibrary(TextureAtlas& glyphAtlas)
    : glyphAtlas_(glyphAtlas), folders_(DefaultSearchFolders()) {}

const char* FontLibrary::FileName(FontStyle style) {
  return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::vector<std::filesystem::path> FontLibrary::DefaultSearchFolders() {
  return {"data/fonts", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
          "/usr/share/fonts/TTF"};
}

// Affects only styles not yet asked for, since a style already tried is not searched again.
void FontLibrary::SetSearchFolders(std::vector<std::filesystem::path> folders) {
  folders_ = std::move(folders);
}

Font* FontLibrary::Get(FontStyle style) {
  const size_t index = Index(style);
  if (!tried_[index]) {
    // Marked before loading, so a missing font is searched for and logged once, not on every
    // request.
    tried_[index] = true;
    fonts_[index].reset(Load(style));
  }
  // Recurses one level at most, and gives null only when the regular face is missing too.
  if (!fonts_[index] && style == FontStyle::Bold) return Get(FontStyle::Regular);
  return fonts_[index].get();
}

Font* FontLibrary::Load(FontStyle style) {
  std::string searched;
  for (const auto& folder : folders_) {
    const std::filesystem::path candidate = folder / FileName(style);
    searched += (searched.empty() ? "" : ", ") + candidate.string();
    // The error_code overload keeps an unreadable folder from throwing; it counts as not holding
    // the file.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(candidate, ignored)) continue;
    std::string error;
    // Ownership passes to the unique_ptr that Get resets. A file that fails to load is logged and
    // the next folder tried.
    if (auto font = Font::Load(candidate, glyphAtlas_, error)) return font.release();
    Log::Error("font " + std::string(FileName(style)) + ": " + error);
  }
  const char* consequence = style == FontStyle::Bold
                                ? "bold text uses the regular face"
                                : "text will be measured roughly and not drawn";
  Log::Error("font " + std::string(FileName(style)) + " not found (searched " + searched +
             "); install fonts-dejavu-core or put the file under data/fonts/; " + consequence);
  return nullptr;
}

}  // namespace engine
