#pragma once
// A boss attack: PreAttack readies it (markers, lanes), OnAttack starts its routine on the
// boss, and the boss's attack loop waits while isAttacking. Interrupt ends it at once (the
// boss died).
#include <memory>

#include "enemies/Shapes/Shape.h"

namespace Enemy::Boss {
class BossBehaviour;
}

namespace Enemy::Boss::Attacks {

class Attack {
 public:
  virtual ~Attack() = default;

  // `pos` is the boss's arena shape. The answer estimates the attack's length; nobody reads it.
  virtual float OnAttack(BossBehaviour& boss, const EnemyGroupers::Shapes::Shape& pos) = 0;
  virtual void PreAttack(BossBehaviour& boss, const EnemyGroupers::Shapes::Shape& pos) = 0;
  virtual void Interrupt() = 0;

  // Wind-up before the area attack fires; the charge keeps it but winds up by chargeDelay.
  float delay = 0;
  bool isAttacking = false;
};

struct AttackUnit {
  std::unique_ptr<Attack> attack;
};

}  // namespace Enemy::Boss::Attacks
