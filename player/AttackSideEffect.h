#pragma once
// The side effect an area attack hands to PlayerAttackHandler::GiveDamage along with its damage.
#include <glm/vec3.hpp>

enum class AttackEffects : int { None = -1, Stun = 0, Freeze = 1, Knockback = 2, Burn = 3 };

struct AttackSideEffect {
  float damage = 0.0f;
  float duration = 0.0f;
  float multiplier = 0.0f;
  glm::vec3 direction{0.0f};
  AttackEffects effect = AttackEffects::None;
};
