#include "engine/core/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::ZeroToOne(float startSlope, float endSlope) {
  return Curve({{0.0f, 0.0f, 0.0f, startSlope}, {1.0f, 1.0f, endSlope, 0.0f}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0;
  return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::Constant(float value) {
  return Curve({{0.0f, value, 0.0f, 0.0f}});
}

void Curve::AddKey(const Keyframe& key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Written so that a NaN time lands on the first key instead of walking off the keys.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  auto left = right - 1;
  const float span = right->time - left->time;
  if (span <= 0.0f) return right->value;
  const float s = (time - left->time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * left->value + h10 * span * left->outTangent + h01 * right->value +
         h11 * span * right->inTangent;
}

}  // namespace engine
