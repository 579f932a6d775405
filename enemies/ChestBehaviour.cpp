/*
 * A hit ends in Die, which detaches and plays the opening effect, draws a row of the table, spawns
 * that row's pickup where the chest stands and switches the object off.
 */
#include "enemies/ChestBehaviour.h"

#include "engine/core/Random.h"
#include "engine/effects/ParticleEffect.h"
#include "foundations/Helpers/Sightings.h"

namespace Enemy {

int ChestBehaviour::ChooseItem(const std::vector<ChestItem>& items, float r) {
  float sum = 0;
  // With chances 0.5 and 0.3, a draw of 0.6 fails 0.6 < 0.5, passes 0.6 < 0.8 and returns 1.
  for (size_t i = 0; i < items.size(); ++i) {
    sum += items[i].chance;
    if (r < sum) return static_cast<int>(i);
  }
  return -1;
}

void ChestBehaviour::OnEnabled() {
  Tarn::Helpers::Sightings<ChestBehaviour>::Appeared(*this);
}

void ChestBehaviour::OnDisabled() {
  Tarn::Helpers::Sightings<ChestBehaviour>::Gone(*this);
}

void ChestBehaviour::TakeDamage(float /*damage*/, glm::vec3 /*attackPos*/) {
  if (!isDead_) Die();
}

void ChestBehaviour::Die() {
  // A second call would spill a second pickup.
  if (isDead_) return;
  // Unparented first, or switching the chest off below would take the effect with it.
  if (openFX) {
    openFX->transform().SetParent(nullptr);
    openFX->Play();
  }
  isDead_ = true;
  const int chosen = ChooseItem(items, engine::Random::value());
  if (chosen >= 0) items[static_cast<size_t>(chosen)].Spawn(transform().position());
  sceneObject().SetActive(false);
}

engine::Transform& ChestBehaviour::HitPos() {
  return hitPos ? hitPos->transform() : Component::transform();
}

}  // namespace Enemy
