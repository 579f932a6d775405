#pragma once
// Files from data/ compiled into the binary (see cmake/EmbedData.cmake), looked up by their
// path relative to data/, e.g. "tuning/enemyGroups.json". The definition is generated.
#include <optional>
#include <string_view>

namespace engine {
std::optional<std::string_view> FindEmbeddedFile(std::string_view name);
}  // namespace engine
