/*
 * Keeps the player's health and reacts to movement. Each accepted move reaches OnMove through a
 * listener added at start, which first pulls in pickups and then tests for enemy contact; both
 * queries reuse `buffer`, one after the other. Damage, regeneration and refills all end in
 * UpdateHP, which also refreshes the bar. When damage brings health to zero or below, Die sets a
 * flag that makes later hits return early, blocks moving and punching, and starts the stage's
 * failure sequence.
 */
#include "player/PlayerBehaviour.h"

#include <memory>
#include <stdexcept>

#include "enemies/IEnemy.h"
#include "enemies/Shapes/Shape.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "foundations/AsyncOperands/AsyncEffector.h"
#include "foundations/AsyncOperands/AsyncVirtual.h"
#include "player/MovementHandler.h"
#include "progression/Currency3D.h"
#include "stage/InGameUI.h"
#include "stage/RunStatistics.h"

PlayerBehaviour* PlayerBehaviour::instance = nullptr;

namespace {

glm::vec3 PositionOr(const engine::Ref<engine::SceneObject>& point, const engine::Transform& body) {
  return point ? point->transform().position() : body.position();
}

}  // namespace

void PlayerBehaviour::OnCreated() {
  instance = this;
}

void PlayerBehaviour::OnDestroyed() {
  // An id of 0 means OnStarted never registered a listener. The movement handler may also be
  // destroyed first, and then there is nothing to unregister from.
  if (MovementHandler::instance && moveListener_ != 0) {
    MovementHandler::instance->onMove.RemoveListener(moveListener_);
  }
  if (instance == this) instance = nullptr;
}

void PlayerBehaviour::OnStarted() {
  ResetHP();
  if (MovementHandler* movement = MovementHandler::instance) {
    // The callback holds a Ref instead of a bare `this`, so a call after this body is destroyed
    // does nothing.
    moveListener_ = movement->onMove.AddListener([self = engine::Ref<PlayerBehaviour>(this)] {
      if (self) self->OnMove();
    });
    if (movement->dirArrow) {
      // Gives the arrow the contact distance as its scale, so the two change together when the
      // distance is set differently.
      movement->dirArrow->transform().SetLocalScale(glm::vec3(takeDamageDistance));
    }
  }
  if (InGameUI::instance) {
    StartRoutine(InGameUI::instance->WaitForGame([self = engine::Ref<PlayerBehaviour>(this)] {
      if (!self) return;
      // Health is filled a second time when the game begins, so a maxHP raised since OnStarted
      // counts in full. UpdateHP(0, false) then only redraws the bar.
      self->currentHP = self->maxHP;
      if (self->hpBarHolder) self->hpBarHolder->SetActive(true);
      self->UpdateHP(0, false);
    }));
  }
}

void PlayerBehaviour::OnFrame() {
  const float regen = hpRegen;
  // Scaled by frame time: 2 per second over a 0.02 s frame adds 0.04. Passing false keeps the heal
  // effect from restarting every frame.
  if (regen > 0 && currentHP < maxHP) UpdateHP(regen * engine::Time().deltaTime(), false);
}

glm::vec3 PlayerBehaviour::AttackPos() const {
  return PositionOr(attackPos, transform());
}

glm::vec3 PlayerBehaviour::FirePos() const {
  return PositionOr(firePos, transform());
}

engine::Transform& PlayerBehaviour::HitPos() {
  return hitPos ? hitPos->transform() : transform();
}

// --- health ---

void PlayerBehaviour::ResetHP() {
  currentHP = maxHP;
  UpdateHP(0, false);
}

// `amount` is signed: damage arrives negative. With a maximum of 100, 95 + 10 ends at 100, while 5
// - 20 stays at -15.
void PlayerBehaviour::UpdateHP(float amount, bool isHeal) {
  if (isHeal && healFX) healFX->Play();
  const float maximum = maxHP;
  currentHP += amount;
  // Only the top is clamped: a big hit may take health below zero, and death tests <= 0.
  if (currentHP > maximum) currentHP = maximum;
  // The check avoids dividing by a maximum of zero.
  if (hpBar) hpBar->SetValue(maximum > 0 ? currentHP / maximum : 0.0f);
}

void PlayerBehaviour::TakeDamage(float hit, glm::vec3 /*attackPos*/) {
  // Also covers a contact check with several enemies: once one of them kills the player, the hits
  // that follow change nothing and Die is not repeated.
  if (isDead_) return;
  const float damage = hit * damageTaken.Get();
  engine::Haptics().Play(engine::HapticPattern::SoftImpact);
  // Records the scaled damage, including any part beyond the remaining health: a hit of 10 at
  // damageTaken 0.8 counts as 8.
  RunStatistics::Current().damageTaken += damage;
  UpdateHP(-damage, false);
  StartHitFlash();
  if (currentHP <= 0) Die();
}

void PlayerBehaviour::StartHitFlash() {
  if (!damageMesh) return;
  // Without the stop, the earlier flash would switch the mesh off too soon. With hits at 0 and
  // 0.06 s the mesh now stays on until 0.16 s instead of going dark at 0.1 s.
  hitFlash_.Stop();
  hitFlash_ = StartRoutine(HitFlashEnum(damageMesh));
}

engine::Routine PlayerBehaviour::HitFlashEnum(engine::Ref<engine::SceneObject> flash) {
  if (flash) flash->SetActive(true);
  co_await engine::WaitRealSeconds{kHitFlashSeconds};
  // Tested again because the mesh may have been destroyed during the wait.
  if (flash) flash->SetActive(false);
}

void PlayerBehaviour::Die() {
  isDead_ = true;
  canMove = false;
  // PlayerAttackHandler reads this flag on each physics step and starts no further punch.
  canAttack = false;
  // The model is a child of the body, so hiding it leaves this component's routines running.
  if (anim) anim->sceneObject().SetActive(false);
  onPlayerKill.Invoke();
  if (InGameUI::instance) StartRoutine(InGameUI::instance->LevelFail());
}

void PlayerBehaviour::Freeze(float, float, float) {
  throw std::logic_error("the player cannot be frozen");
}

void PlayerBehaviour::Burn(float, float) {
  throw std::logic_error("the player cannot burn");
}

void PlayerBehaviour::GetKnockback(glm::vec3, float) {
  throw std::logic_error("the player cannot be knocked back");
}

void PlayerBehaviour::GetStunned(float) {
  throw std::logic_error("the player cannot be stunned");
}

// --- contact and pickups ---

void PlayerBehaviour::OnMove() {
  // Pickups come first, so those in reach are taken even on a step whose contact damage kills the
  // player.
  CheckCollectable();
  const glm::vec3 position = MovementHandler::instance ? MovementHandler::instance->PlayerPosition()
                                                       : transform().position();
  CheckTakeDamage(position, takeDamageDistance);
}

void PlayerBehaviour::CheckTakeDamage(glm::vec3 checkPos, float checkSense) {
  const double now = engine::Time().time();
  if (now - lastTakeDamageTime < takeDamageDelay) return;
  if (!InGameUI::IsStageActive()) return;
  const int found = engine::Physics().OverlapSphere(checkPos, checkSense, buffer, enemyLayer);
  if (found == 0) return;
  // Set only when something was found, so walking free does not delay the next touch. Every enemy
  // in this result then hits at once: three with damage 10 cost 30, before scaling, per
  // takeDamageDelay.
  lastTakeDamageTime = now;
  for (int i = 0; i < found; ++i) {
    IEnemy* enemy = buffer[static_cast<size_t>(i)]->GetComponentInParent<IEnemy>();
    if (!enemy) continue;
    TakeDamage(enemy->Damage(), enemy->transform().position());
  }
}

void PlayerBehaviour::CheckCollectable() {
  const glm::vec3 position = MovementHandler::instance ? MovementHandler::instance->PlayerPosition()
                                                       : transform().position();
  const int found =
      engine::Physics().OverlapSphere(position, collectableSense, buffer, collectableLayer);
  for (int i = 0; i < found; ++i) {
    Currency3D* pickup = buffer[static_cast<size_t>(i)]->GetComponentInParent<Currency3D>();
    if (!pickup) continue;
    pickup->SetDisabled();
    Collect3DCurrency(*pickup, 1);
  }
}

void PlayerBehaviour::Collect3DCurrency(Currency3D& collectable, float speedMultiplier) {
  engine::Ref<Currency3D> pickup(&collectable);
  engine::Ref<PlayerBehaviour> self(this);
  const glm::vec3 start = collectable.transform().position();
  auto effector = std::make_shared<AsyncOperands::AsyncEffector>(
      AsyncOperands::LerpCurves::Lineer, 0.0f, 0, AsyncOperands::TimeSteps::Frame, collectXPCurve,
      [pickup] {
        if (pickup) pickup->Collect();
      });
  // A multiplier of 2 halves the flight to 0.175 s; zero or less gives a duration of 0 instead of
  // a division by zero.
  const float duration = speedMultiplier > 0 ? kCollectSeconds / speedMultiplier : 0.0f;
  AsyncOperands::AsyncVirtual::Float(
      0.0f, 1.0f, duration,
      [pickup, self, start](float f) {
        if (!pickup || !self) return;
        // The goal is read on every step, so the pickup ends at the player's current place, not
        // where the player stood when it was found. The start stays fixed: halfway from x 0 to a
        // player at x 4 is x 2.
        const glm::vec3 goal = MovementHandler::instance
                                   ? MovementHandler::instance->PlayerPosition()
                                   : self->transform().position();
        pickup->transform().SetPosition(start + (goal - start) * f);
      },
      effector);
}

bool PlayerBehaviour::DoesAttackTouches(glm::vec3 pos,
                                        const EnemyGroupers::Shapes::Shape& shape) const {
  // The shape is tested in coordinates relative to `pos`: an attack point at (6, 0, 7) and a shape
  // at (5, 0, 5) give (1, 0, 2).
  return shape.IsPosInShape(AttackPos() - pos);
}
