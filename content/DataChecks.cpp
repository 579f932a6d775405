/*
 * Turns document text into colours and curves and tests values against limits, throwing at the
 * first failure. ParseColor knows nothing of documents; ColorAt wraps it and swaps its plain
 * exception for one with the member's path, and CheckColor and ReadColor both go through ColorAt.
 */
#include "content/DataChecks.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "engine/json/Records.h"

namespace content {

using engine::json::ConversionError;

namespace {

// The shortest text that reads back as the same double. to_chars writes no terminator, so the end
// comes from its result.
std::string Number(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

glm::vec4 ParseColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
    throw std::invalid_argument("not a colour");
  }
  // Alpha starts at 1, so the six-digit form comes out opaque.
  glm::vec4 color(1.0f);
  // Seven characters fill channels 0 to 2, nine fill 0 to 3. In "#FF8000" channel 1 reads '8' and
  // '0': 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
  for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
    int value = 0;
    for (size_t digit = 0; digit < 2; ++digit) {
      const char c = text[1 + channel * 2 + digit];
      int nibble = 0;
      if (c >= '0' && c <= '9') {
        nibble = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        nibble = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        nibble = c - 'A' + 10;
      } else {
        throw std::invalid_argument("not a colour");
      }
      value = value * 16 + nibble;
    }
    color[static_cast<glm::length_t>(channel)] = static_cast<float>(value) / 255.0f;
  }
  return color;
}

glm::vec4 ColorAt(const std::string& text, const std::string& path) {
  try {
    return ParseColor(text);
  } catch (const std::invalid_argument&) {
    throw ConversionError(path, "\"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
  }
}

void CheckColor(const std::string& text, const std::string& path) {
  // The colour is dropped; only the throw matters here.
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

void CheckRange(double value, double min, double max, const std::string& path) {
  // Negated so that NaN, which fails both comparisons, is rejected too.
  if (!(value >= min && value <= max)) {
    throw ConversionError(path, Number(value) + " is outside " + Number(min) + ".." + Number(max));
  }
}

void CheckPositive(double value, const std::string& path) {
  if (!(value > 0.0)) throw ConversionError(path, "must be above 0");
}

void CheckNotNegative(double value, const std::string& path) {
  if (!(value >= 0.0)) throw ConversionError(path, "must not be negative");
}

engine::Curve ToCurve(const CurveRecord& keys) {
  std::vector<engine::Keyframe> frames;
  for (const CurveKeyRecord& key : keys) frames.push_back({key.t, key.v, key.in, key.out});
  return engine::Curve(std::move(frames));
}

void ReadCurve(const CurveRecord& keys, engine::Curve& out) {
  if (!keys.empty()) out = ToCurve(keys);
}

}  // namespace content
