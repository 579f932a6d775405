#pragma once
// Small motions of the skill projectiles' looks that the skills themselves do not drive.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "progression/SkillProjectile.h"

namespace content {

// A sky fist drops from `height` to the ground over `seconds` of game time each time it is
// shown, so it lands as its strike comes.
class FallingFist : public engine::Component {
 public:
  float height = 7.0f;
  float seconds = 0.2f;

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  float elapsed_ = 0.0f;
};

// Shows `patch` only while the projectile lies exploded and its explosion has not ended: the
// burning ground of a fire bomb, never the disc in flight.
class LandingPatch : public engine::Component {
 public:
  engine::Ref<Skills::SkillProjectile> projectile;
  engine::Ref<engine::SceneObject> patch;

 protected:
  void OnLateFrame() override;
};

}  // namespace content
