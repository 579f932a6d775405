#pragma once
// How the active skills hurt enemies: the punch attack's own damage operations, with every hit
// written to the skill manager's ledger under the skill that dealt it. Without a punch attack
// in the scene nothing is hit.
#include <array>
#include <span>

#include <glm/vec3.hpp>

#include "player/AttackSideEffect.h"
#include "player/IDamageable.h"
#include "progression/SkillNames.h"

namespace Skills::Strikes {

inline constexpr int kAreaBufferSize = 100;

// Enemies (and chests) within `range` of `pos`, in the physics query's order.
int FindTargets(glm::vec3 pos, float range, std::span<IDamageable*> targets);

// One target; nothing while the stage is not active or the target is dead.
void GiveDamage(SkillNames source, IDamageable& target, float damage, glm::vec3 pos,
                std::span<const AttackSideEffect> effects = {});

// Everything within `range` of `pos`; false at once while the stage is not active, otherwise
// whether anything was found.
bool Attack(SkillNames source, glm::vec3 pos, float range, float damage,
            std::span<const AttackSideEffect> effects = {});

}  // namespace Skills::Strikes
