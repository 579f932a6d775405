/*
 * Connects the skills to the player's attack handler. Attack searches an area and passes every
 * target found to GiveDamage, which deals the hit through the handler and then records it in the
 * ledger.
 */
#include "progression/Active/SkillStrikes.h"

#include "player/PlayerAttackHandler.h"
#include "progression/SkillsHandler.h"
#include "stage/InGameUI.h"

namespace Skills::Strikes {

namespace {

bool IsGameActive() {
  return InGameUI::instance && InGameUI::instance->IsGameActive();
}

}  // namespace

int FindTargets(glm::vec3 pos, float range, std::span<IDamageable*> targets) {
  PlayerAttackHandler* punch = PlayerAttackHandler::instance;
  return punch ? punch->GetPossibleTargets(pos, range, targets) : 0;
}

void GiveDamage(SkillNames source, IDamageable& target, float damage, glm::vec3 pos,
                std::span<const AttackSideEffect> effects) {
  PlayerAttackHandler* punch = PlayerAttackHandler::instance;
  if (!punch || !IsGameActive() || target.IsDead()) return;
  punch->GiveDamage(target, damage, pos, effects);
  if (SkillsHandler* manager = SkillsHandler::instance) {
    // Dead targets were turned away above, so IsDead being true at this point means that this hit
    // killed the target.
    manager->damageLedger.Record(source, damage, target.IsDead());
  }
}

bool Attack(SkillNames source, glm::vec3 pos, float range, float damage,
            std::span<const AttackSideEffect> effects) {
  if (!IsGameActive()) return false;
  std::array<IDamageable*, kAreaBufferSize> found{};
  const int count = FindTargets(pos, range, found);
  // GiveDamage checks the stage again for each target, so if a hit ends the stage the remaining
  // targets are spared, yet the result is still true.
  for (int i = 0; i < count; ++i)
    GiveDamage(source, *found[static_cast<size_t>(i)], damage, pos, effects);
  return count > 0;
}

}  // namespace Skills::Strikes
