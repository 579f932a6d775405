#pragma once
// Keyframed curves: keys with time, value and slopes; cubic Hermite between keys, each
// segment using the left key's outgoing and the right key's incoming slope (scaled by the
// segment's length); clamped to the first/last key's value outside them.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  // A two-key curve from (0, 0) to (1, 1) with the given end slopes.
  static Curve ZeroToOne(float startSlope, float endSlope);
  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  static Curve Constant(float value);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  void AddKey(const Keyframe& key);
  bool IsEmpty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
