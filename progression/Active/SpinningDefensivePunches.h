#pragma once
// A ring of punches that spins around the player in repeated spins. In a spin every enemy within
// reach of a punch is hit once, until the ring has turned by the spacing between two punches
// (360 / count in whole degrees); from then on the record of hit enemies is emptied every frame,
// so whatever stays in reach is hit every frame until the spin ends. Between spins the punches
// stay shrunk where the last spin ended.
#include <array>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "player/IDamageable.h"
#include "progression/Active/ActiveSkill.h"
#include "progression/SkillProjectile.h"

namespace Skills {

struct SpinningDefensivePunchesLevel : Skill::SkillLevel {
  float duration = 0;
  float radius = 0;
  float damageRadius = 0;
  float speed = 0;
  int count = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    Skill::SkillLevel::VisitFields(field);
    field("duration", duration);
    field("radius", radius);
    field("damageRadius", damageRadius);
    field("speed", speed);
    field("count", count);
  }
};

class SpinningDefensivePunches final : public ActiveSkill<SpinningDefensivePunchesLevel> {
 public:
  using SpinningDefensivePunchesSkillLevel = SpinningDefensivePunchesLevel;
  static constexpr int kSearchSize = 10;
  static constexpr float kGrowSeconds = 0.1f;

  SpinningDefensivePunches() : ActiveSkill(SkillNames::SpinningDefensivePunches) {}

  void LevelUp() override;

  // Lays the first `count` punches evenly round the ring, the first straight ahead.
  void SetPositions();
  // Grows (true) or shrinks the punches and fires or explodes them.
  void SetAnims(bool active);
  // The whole-number spacing after which a spin starts hitting every frame.
  static int SpacingDegrees(int count) { return count > 0 ? 360 / count : 360; }

  engine::TemplateOf<SkillProjectile> punchTemplate;
  std::vector<engine::Ref<SkillProjectile>> punches;
  engine::Ref<engine::SceneObject> holder;
  engine::Ref<engine::SceneObject> holderParent;
  std::unordered_set<const IDamageable*> damageds;

 protected:
  void BeginRun() override;
  void EndRun() override;
  engine::Routine VolleyEnum() override;

 private:
  void AddPunchesUpTo(int count);
  void HitAround(const SkillProjectile& punch, float damageRadius);

  std::array<IDamageable*, kSearchSize> search_{};
};

}  // namespace Skills
