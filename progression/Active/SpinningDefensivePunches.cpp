/*
 * Spins a ring of punches around the player for a set duration, then shrinks them away until the
 * next round. Two nested objects carry the ring: the outer one follows the attack position and the
 * inner one turns, so the punches keep fixed local places. BeginRun must build both before punches
 * are added, and LevelUp extends and respaces the same ring. VolleyEnum drives the motion and the
 * hits, with damageds holding back repeated hits.
 */
#include "progression/Active/SpinningDefensivePunches.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "foundations/AsyncOperands/TransformExtensions.h"
#include "progression/Active/SkillStrikes.h"

namespace Skills {

using namespace ActiveSupport;

namespace {

glm::quat TurnAboutUp(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void SpinningDefensivePunches::BeginRun() {
  punches.clear();
  damageds.clear();
  engine::SceneObject& parent = engine::CreateObject("SpinningDefensivePunchesParent");
  engine::SceneObject& ring = engine::CreateObject("SpinningDefensivePunches", &parent.transform());
  holderParent = &parent;
  holder = &ring;
  parent.transform().SetPosition(AttackPos());
  AddPunchesUpTo(CurrentLevel().count);
  SetPositions();
}

void SpinningDefensivePunches::EndRun() {
  if (holderParent) engine::Destroy(*holderParent);
  holderParent = nullptr;
  holder = nullptr;
  punches.clear();
  damageds.clear();
}

void SpinningDefensivePunches::LevelUp() {
  Skill::LevelUp();
  AddPunchesUpTo(CurrentLevel().count);
  SetPositions();
}

void SpinningDefensivePunches::AddPunchesUpTo(int count) {
  if (!holder) return;
  // Only the missing punches are created: going from 2 to 3 adds one and keeps the existing two.
  while (static_cast<int>(punches.size()) < count) {
    SkillProjectile* punch = punchTemplate.Instantiate(&holder->transform());
    if (!punch) return;
    // The particles are tied to the outer object, which this class moves but does not turn.
    punch->customParticleSpace = holderParent;
    punches.emplace_back(punch);
  }
}

void SpinningDefensivePunches::SetPositions() {
  const auto& row = CurrentLevel();
  const int n = row.count;
  // The size check matters because creating a punch can fail and leave fewer than the row's count.
  for (int k = 0; k < n && k < static_cast<int>(punches.size()); ++k) {
    SkillProjectile* punch = punches[static_cast<std::size_t>(k)].get();
    if (!punch) continue;
    // With 4 punches, k = 1 gives 90 degrees: the punch sits at x = radius, z = 0, and the same
    // angle as rotation turns its local z axis outward.
    const float a = 360.0f / static_cast<float>(n) * static_cast<float>(k);
    const float radians = glm::radians(a);
    punch->transform().SetLocalPosition(
        {row.radius * std::sin(radians), 1.0f, row.radius * std::cos(radians)});
    punch->transform().SetLocalRotation(TurnAboutUp(a));
  }
}

void SpinningDefensivePunches::SetAnims(bool active) {
  for (const auto& ref : punches) {
    SkillProjectile* punch = ref.get();
    if (!punch) continue;
    AsyncOperands::AsyncScale(punch->transform(), glm::vec3(active ? 1.0f : 0.0f), kGrowSeconds);
    if (active) {
      punch->OnFired();
    } else {
      punch->OnExplosion();
    }
  }
}

void SpinningDefensivePunches::HitAround(const SkillProjectile& punch, float damageRadius) {
  const glm::vec3 at = punch.transform().position();
  const int found = Strikes::FindTargets(at, damageRadius, search_);
  for (int i = 0; i < found; ++i) {
    IDamageable* enemy = search_[static_cast<std::size_t>(i)];
    // insert reports whether the enemy was new, so an enemy within reach of two punches is hit
    // once until the set is cleared.
    if (!damageds.insert(enemy).second) continue;
    Strikes::GiveDamage(Name(), *enemy, CurrentLevel().Damage(), at);
  }
}

engine::Routine SpinningDefensivePunches::VolleyEnum() {
  co_await engine::WaitSeconds{AttackDelay()};
  while (true) {
    damageds.clear();
    SetAnims(true);
    float angle = 0;
    float t = 0;
    while (true) {
      const auto& row = CurrentLevel();
      const float dt = FrameTime();
      // t is the share of the round that has passed: 0.02 s of a 2 s duration adds 0.01. A
      // duration of 0 sets it to 1 at once, which avoids the division and gives a round of one
      // frame.
      t += row.duration > 0 ? dt / row.duration : 1.0f;
      // The follow and the turn come before the hit search, so the punches strike from this
      // frame's places.
      if (holderParent) holderParent->transform().SetPosition(AttackPos());
      angle += row.speed * dt;
      if (holder) holder->transform().SetRotation(TurnAboutUp(angle));
      for (const auto& punch : punches) {
        if (punch) HitAround(*punch, row.damageRadius);
      }
      if (angle >= static_cast<float>(SpacingDegrees(row.count))) damageds.clear();
      co_await engine::NextFrame{};
      if (t >= 1.0f) break;
    }
    SetAnims(false);
    co_await engine::WaitSeconds{CurrentLevel().CoolDown()};
    co_await engine::WaitSeconds{AttackDelay()};
  }
}

}  // namespace Skills
