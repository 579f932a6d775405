#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (size_t i = 0; i < state_.size(); i += 2) {
    const uint64_t bits = SplitMix(x);
    state_[i] = static_cast<uint32_t>(bits);
    state_[i + 1] = static_cast<uint32_t>(bits >> 32);
  }
}

uint32_t RandomGenerator::NextBits() {
  const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

// 24 bits over 2^24 - 1 steps, so both 0 and 1 come up.
float RandomGenerator::Value() {
  return static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
}

float RandomGenerator::Range(float min, float max) {
  return min + (max - min) * Value();
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift: unbiased enough for game draws and free of modulo.
  const uint64_t scaled = (static_cast<uint64_t>(NextBits()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(scaled));
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
  const float angle = Value() * 6.28318530718f;
  const float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

glm::vec3 RandomGenerator::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Value() * 6.28318530718f;
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
  return OnUnitSphere() * std::cbrt(Value());
}

namespace Random {
RandomGenerator& Generator() {
  static RandomGenerator generator;
  return generator;
}
}  // namespace Random

}  // namespace engine
