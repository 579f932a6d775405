/*
 * Sorts the colour keys once on construction, so that evaluating can find the pair around a time
 * by binary search.
 */
#include "engine/effects/ColorGradient.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

ColorGradient::ColorGradient(std::vector<ColorKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and can form a hard step.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

ColorGradient ColorGradient::Constant(const glm::vec4& color) {
  return ColorGradient({{0.0f, color}});
}

ColorGradient ColorGradient::Linear(const glm::vec4& from, const glm::vec4& to) {
  return ColorGradient({{0.0f, from}, {1.0f, to}});
}

glm::vec4 ColorGradient::Evaluate(float time) const {
  if (keys_.empty()) return glm::vec4(1.0f);
  if (time <= keys_.front().time) return keys_.front().color;
  if (time >= keys_.back().time) return keys_.back().color;
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const ColorKey& key) { return t < key.time; });
  // The early returns guarantee a key on both sides. With keys at 0.2 and 0.6, time 0.3 gives t =
  // 0.25.
  auto left = right - 1;
  const float span = right->time - left->time;
  const float t = span > 0.0f ? (time - left->time) / span : 1.0f;
  return glm::mix(left->color, right->color, t);
}

}  // namespace engine
