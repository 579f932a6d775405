#include "content/DataChecks.h"

#include <stdexcept>
#include <utility>

#include "content/stage/StageData.h"
#include "engine/json/Records.h"

namespace content {

using engine::json::ConversionError;

glm::vec4 ColorAt(const std::string& text, const std::string& path) {
  try {
    return ParseColor(text);
  } catch (const std::invalid_argument&) {
    throw ConversionError(path, "\"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
  }
}

void CheckColor(const std::string& text, const std::string& path) {
  ColorAt(text, path);
}

void ReadColor(const std::string& text, const std::string& path, glm::vec4& out) {
  if (!text.empty()) out = ColorAt(text, path);
}

void CheckOneOf(const std::string& text, const std::string& path,
                std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (text == name) return;
  }
  std::string expected;
  for (std::string_view name : names) {
    expected += (expected.empty() ? "" : ", ") + std::string(name);
  }
  throw ConversionError(path, "\"" + text + "\" is not one of " + expected);
}

void ReadCurve(const std::vector<CurveKeyRecord>& keys, engine::Curve& out) {
  if (keys.empty()) return;
  std::vector<engine::Keyframe> frames;
  for (const CurveKeyRecord& key : keys) frames.push_back({key.t, key.v, key.in, key.out});
  out = engine::Curve(std::move(frames));
}

}  // namespace content
