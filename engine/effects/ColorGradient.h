#pragma once
// A colour over a normalised time: keys of (time, colour) blended linearly, clamped to the
// first/last key outside them. An empty gradient is white, so it is a neutral multiplier.
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct ColorKey {
  float time = 0;
  glm::vec4 color{1.0f};
};

class ColorGradient {
 public:
  ColorGradient() = default;
  explicit ColorGradient(std::vector<ColorKey> keys);

  static ColorGradient Constant(const glm::vec4& color);
  static ColorGradient Linear(const glm::vec4& from, const glm::vec4& to);

  glm::vec4 Evaluate(float time) const;
  const std::vector<ColorKey>& keys() const { return keys_; }
  bool IsEmpty() const { return keys_.empty(); }

 private:
  std::vector<ColorKey> keys_;  // sorted by time
};

}  // namespace engine
