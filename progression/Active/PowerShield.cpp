/*
 * Keeps one shield object at the attack position and strikes around that position in timed pulses.
 * BeginRun creates the object and VolleyEnum moves it every frame; the damage does not depend on
 * it, so pulses go on without a shield.
 */
#include "progression/Active/PowerShield.h"

#include "engine/core/Engine.h"
#include "engine/effects/ParticleEffect.h"
#include "progression/Active/SkillStrikes.h"

namespace Skills {

using namespace ActiveSupport;

void PowerShield::BeginRun() {
  if (shieldTemplate) shield = &shieldTemplate.Instantiate();
  if (shield) shield->transform().SetPosition(AttackPos());
  SetScale();
}

void PowerShield::EndRun() {
  if (shield) engine::Destroy(*shield);
  shield = nullptr;
}

void PowerShield::LevelUp() {
  Skill::LevelUp();
  SetScale();
}

void PowerShield::SetScale() {
  if (shield) shield->transform().SetLocalScale(glm::vec3(CurrentLevel().damageRange));
}

engine::Routine PowerShield::VolleyEnum() {
  double lastPulse = GameTime();
  while (true) {
    const auto& row = CurrentLevel();
    const glm::vec3 at = AttackPos();
    if (GameTime() > lastPulse + row.damageDelay) {
      // The next delay counts from this frame, not from the moment the pulse was due: with a delay
      // of 0.5 s, a pulse at 0.6 s puts the next one after 1.1 s.
      lastPulse = GameTime();
      Strikes::Attack(Name(), at, row.damageRange, row.Damage());
      // The bubble's own burst, when its template has one, shows the pulse.
      if (shield) {
        if (auto* burst = shield->GetComponent<engine::ParticleEffect>()) burst->Play();
      }
    }
    if (shield) shield->transform().SetPosition(at);
    co_await engine::NextFrame{};
  }
}

}  // namespace Skills
