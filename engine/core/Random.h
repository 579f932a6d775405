#pragma once
// The engine's one seedable generator (xoshiro128**), behind every random draw of the game.
// Draw rules: Value() is uniform in [0, 1] with both ends included; integer ranges exclude
// their upper end and answer the lower bound when the range is empty.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextBits();
  float Value();
  float Range(float min, float max);
  int Range(int min, int max);
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();

 private:
  std::array<uint32_t, 4> state_{};
};

// Process-wide draws on the engine's generator (main thread only).
namespace Random {
RandomGenerator& Generator();
inline void InitState(uint64_t seed) {
  Generator().Seed(seed);
}
inline float value() {
  return Generator().Value();
}
inline float Range(float min, float max) {
  return Generator().Range(min, max);
}
inline int Range(int min, int max) {
  return Generator().Range(min, max);
}
inline glm::vec2 insideUnitCircle() {
  return Generator().InsideUnitCircle();
}
inline glm::vec3 insideUnitSphere() {
  return Generator().InsideUnitSphere();
}
inline glm::vec3 onUnitSphere() {
  return Generator().OnUnitSphere();
}
}  // namespace Random

}  // namespace engine
