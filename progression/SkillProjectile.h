#pragma once
// The look and life of one skill projectile (punches, bombs, the boss's lobbed shots): what
// shows and plays when it is fired, when it explodes and when its lingering explosion ends.
// Every active skill keeps them in a pool; a projectile is free again from its explosion on,
// while its lingering effects may still play, and is never destroyed during a run.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/ui/Event.h"
#include "foundations/Helpers/IPooledObject.h"

namespace Skills {

class SkillProjectile : public engine::Component, public Tarn::Helpers::IPooledObject {
 public:
  // --- set with the template; any single reference may be empty ---
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Ref<engine::ParticleEffect> muzzleFX;
  engine::Ref<engine::ParticleEffect> trailFX;
  engine::Ref<engine::ParticleEffect> explosionFX;
  std::vector<engine::Ref<engine::ParticleEffect>> explosionStillFX;
  engine::Ref<engine::Animator> anim;
  // The punch body: shown on fire, hidden on explosion.
  std::vector<engine::Ref<engine::SceneObject>> closeOnExplosion;
  // Lingering area visuals: shown on fire, hidden when the explosion ends.
  std::vector<engine::Ref<engine::SceneObject>> closeOnEndExplosion;
  // End point of the drawn line; needed when lineRenderer is set.
  engine::Ref<engine::SceneObject> checkPos;
  std::vector<engine::Ref<engine::SceneObject>> scaleables;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<engine::Ref<engine::ParticleEffect>> customSpaceParticles;
  engine::Event<> onFire;
  engine::Ref<engine::SceneObject> customParticleSpace;

  // --- run-time state ---
  bool isAvailable = true;
  float scale = 1.0f;
  float lastScale = 1.0f;
  bool isExplosionEnded = false;

  // checkPos, or the projectile itself when it has none.
  glm::vec3 CheckPos() const;
  glm::quat CheckRot() const;
  engine::Transform& CheckTransform() const;

  // Sizes every scaleable to its template size times `newScale`.
  void SetScale(float newScale);
  void OnFired();
  void OnExplosion();
  void OnExplosionEnd();

  // --- IPooledObject ---
  void CheckAvailable(Tarn::Helpers::PoolBase& pool) override;

 private:
  engine::Routine LineEnum();
  void RememberTemplateScales();

  engine::RoutineHandle lineRoutine_;
  // The scaleables' sizes at factor 1, taken at the first SetScale, so that a factor of 0
  // cannot wipe them out for good.
  std::vector<glm::vec3> templateScales_;
};

}  // namespace Skills
