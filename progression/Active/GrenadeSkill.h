#pragma once
// What the two grenade skills share: a volley that throws `count` grenades from the attack
// position onto enemies found near it (in the physics query's order), or onto fallback points
// when there are more grenades than enemies, and the arc flight on the two curves: zCurve gives
// the progress along the straight line (clamped to [0, 1]) and yCurve the height above it, both
// over the flight parameter t, which grows by flySpeed per second. The landing point is fixed at
// launch: a grenade thrown at an enemy lands where the enemy was. What happens on landing is
// each skill's own.
#include <algorithm>
#include <array>

#include "engine/core/Curve.h"
#include "engine/core/Template.h"
#include "foundations/Helpers/Pool.h"
#include "progression/Active/ActiveSkill.h"
#include "progression/Active/SkillStrikes.h"
#include "progression/SkillProjectile.h"

namespace Skills {

namespace GrenadeArc {
// Where a grenade is at flight parameter t between launch and landing.
glm::vec3 Position(const engine::Curve& yCurve, const engine::Curve& zCurve, glm::vec3 launch,
                   glm::vec3 landing, float t);
}  // namespace GrenadeArc

template <class Row>
class GrenadeSkill : public ActiveSkill<Row> {
 public:
  static constexpr int kSearchSize = 25;

  engine::TemplateOf<SkillProjectile> grenadeTemplate;
  engine::Curve yCurve;
  engine::Curve zCurve;
  Tarn::Helpers::Pool<SkillProjectile> projectilePool;

 protected:
  using ActiveSkill<Row>::ActiveSkill;

  // The landing point of a grenade that has no enemy to land on.
  virtual glm::vec3 FallbackPoint(glm::vec3 from, const Row& row) const = 0;
  // The grenade's size factor.
  virtual float GrenadeSize(const Row& row) const = 0;
  // Runs from the landing on; ends the explosion when it is done.
  virtual engine::Routine LandedEnum(engine::Ref<SkillProjectile> grenade) = 0;

  void BeginRun() override {
    projectilePool = Tarn::Helpers::Pool<SkillProjectile>(grenadeTemplate);
  }
  void EndRun() override { projectilePool.Dispose(); }

  engine::Routine VolleyEnum() override {
    std::array<IDamageable*, kSearchSize> found{};
    while (true) {
      co_await engine::WaitSeconds{ActiveSupport::AttackDelay()};
      const Row& row = this->CurrentLevel();
      const glm::vec3 from = ActiveSupport::AttackPos();
      const int count = Strikes::FindTargets(from, row.checkRange, found);
      for (int i = 0; i < row.count; ++i) {
        const glm::vec3 fallback = FallbackPoint(from, row);
        SkillProjectile* grenade = projectilePool.GetAvailableObject();
        if (!grenade) break;
        grenade->transform().SetPosition(from);
        const glm::vec3 landing =
            i < count ? found[static_cast<std::size_t>(i)]->transform().position() : fallback;
        ActiveSupport::StartOnManager(FlightEnum(grenade, landing));
      }
      co_await engine::WaitSeconds{this->CurrentLevel().CoolDown()};
    }
  }

 private:
  engine::Routine FlightEnum(engine::Ref<SkillProjectile> grenade, glm::vec3 landing) {
    if (!grenade) co_return;
    engine::Transform& body = grenade->transform();
    const glm::vec3 launch = body.position();
    grenade->SetScale(GrenadeSize(this->CurrentLevel()));
    grenade->OnFired();
    float t = 0;
    while (true) {
      t += ActiveSupport::FrameTime() * this->CurrentLevel().flySpeed;
      const glm::vec3 next = GrenadeArc::Position(yCurve, zCurve, launch, landing, t);
      body.SetRotation(ActiveSupport::Facing(next - body.position(), body.rotation()));
      body.SetPosition(next);
      co_await engine::NextFrame{};
      if (!grenade) co_return;
      if (t >= 1.0f) break;
    }
    glm::vec3 down = body.position();
    down.y = 0.0f;
    body.SetPosition(down);
    body.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    grenade->OnExplosion();
    co_await LandedEnum(grenade);
  }
};

}  // namespace Skills
