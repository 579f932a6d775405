/*
 * Drives a pooled projectile's visuals through firing, explosion and the end of the explosion.
 * OnFired marks it busy and shows everything, OnExplosion frees it for the pool and hides the
 * body, and OnExplosionEnd hides what lingered. Two flags carry this state: isAvailable is read by
 * the pool check, and isExplosionEnded stops the line routine. SetScale works apart from that
 * cycle, from remembered template sizes.
 */
#include "progression/SkillProjectile.h"

#include "engine/core/Transform.h"

namespace Skills {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (object) object->SetActive(active);
  }
}

void PlayEffect(const engine::Ref<engine::ParticleEffect>& effect) {
  if (effect) effect->Play();
}

void StopEffect(const engine::Ref<engine::ParticleEffect>& effect) {
  if (effect) effect->Stop();
}

}  // namespace

glm::vec3 SkillProjectile::CheckPos() const {
  return CheckTransform().position();
}

glm::quat SkillProjectile::CheckRot() const {
  return CheckTransform().rotation();
}

// Returns a reference into a live scene object, so it should not be kept across frames.
engine::Transform& SkillProjectile::CheckTransform() const {
  return checkPos ? checkPos->transform() : transform();
}

void SkillProjectile::RememberTemplateScales() {
  templateScales_.clear();
  for (const auto& node : scaleables) {
    const glm::vec3 current = node ? node->transform().localScale() : glm::vec3(1.0f);
    // Dividing by the last factor recovers the size at factor 1: a node now at 3 under factor 1.5
    // gives 2. A factor of 0 cannot be divided out, so the current size is taken. Empty nodes
    // still get an entry, keeping both lists index-aligned.
    templateScales_.push_back(lastScale != 0.0f ? current / lastScale : current);
  }
}

void SkillProjectile::SetScale(float newScale) {
  // Only a change in the number of scaleables triggers a new capture; swapping one node for
  // another keeps the old size.
  if (templateScales_.size() != scaleables.size()) RememberTemplateScales();
  for (size_t i = 0; i < scaleables.size(); ++i) {
    if (scaleables[i]) scaleables[i]->transform().SetLocalScale(templateScales_[i] * newScale);
  }
  scale = newScale;
  lastScale = newScale;
}

void SkillProjectile::OnFired() {
  isAvailable = false;
  // Must be reset before the line routine starts, since its loop runs only while this is false.
  isExplosionEnded = false;
  onFire.Invoke();
  SetAllActive(closeOnExplosion, true);
  SetAllActive(closeOnEndExplosion, true);
  if (trailRenderer) {
    // Drops points left from the previous flight, which would otherwise draw a streak to the new
    // position.
    trailRenderer->Clear();
    trailRenderer->emitting = true;
  }
  PlayEffect(trailFX);
  PlayEffect(muzzleFX);
  if (anim) anim->SetTrigger("fire");
  if (lineRenderer) {
    // A projectile fired again before its last explosion ended keeps one line, not two.
    lineRoutine_.Stop();
    lineRoutine_ = StartRoutine(LineEnum());
  }
  for (const auto& effect : customSpaceParticles) {
    if (!effect) continue;
    effect->simulationSpace = engine::ParticleSimulationSpace::Custom;
    effect->customSimulationSpace = customParticleSpace;
  }
}

void SkillProjectile::OnExplosion() {
  isAvailable = true;
  SetAllActive(closeOnExplosion, false);
  if (trailRenderer) trailRenderer->emitting = false;
  StopEffect(trailFX);
  PlayEffect(explosionFX);
  if (anim) anim->SetTrigger("explosion");
  for (const auto& effect : explosionStillFX) PlayEffect(effect);
}

void SkillProjectile::OnExplosionEnd() {
  isExplosionEnded = true;
  for (const auto& effect : explosionStillFX) StopEffect(effect);
  SetAllActive(closeOnEndExplosion, false);
}

void SkillProjectile::CheckAvailable(Tarn::Helpers::PoolBase& pool) {
  if (isAvailable) pool.SetObjectAvailable(*this);
}

engine::Routine SkillProjectile::LineEnum() {
  const glm::vec3 start = transform().position();
  lineRenderer->SetPosition(0, start);
  lineRenderer->SetPosition(1, start);
  while (!isExplosionEnded) {
    // The renderer may vanish while the routine is suspended, so it is checked again every frame.
    if (!lineRenderer) co_return;
    lineRenderer->SetPosition(0, transform().position());
    lineRenderer->SetPosition(1, CheckPos());
    co_await engine::NextFrame{};
  }
}

}  // namespace Skills
