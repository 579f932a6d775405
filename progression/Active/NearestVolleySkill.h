#pragma once
// The volley of the straight and digger punches: before each volley the nearest enemies around
// the attack position are selected (NearestEnemies, as long as the last row's count), and
// projectile i of the volley goes to nearest enemy i, or without a target once they run out.
#include <string_view>

#include "engine/core/Template.h"
#include "foundations/Helpers/Pool.h"
#include "progression/Active/ActiveSkill.h"
#include "progression/Active/NearestEnemies.h"
#include "progression/SkillProjectile.h"

namespace Skills {

template <class Row>
class NearestVolleySkill : public ActiveSkill<Row> {
 public:
  engine::TemplateOf<SkillProjectile> projectileTemplate;
  Tarn::Helpers::Pool<SkillProjectile> projectilePool;

 protected:
  using ActiveSkill<Row>::ActiveSkill;

  // Sends one projectile of the volley off from `from`, at `target` when it has one.
  virtual void Launch(SkillProjectile& projectile, IDamageable* target, glm::vec3 from) = 0;

  void BeginRun() override {
    projectilePool = Tarn::Helpers::Pool<SkillProjectile>(projectileTemplate);
  }
  void EndRun() override { projectilePool.Dispose(); }
  void CheckLevels(std::string_view path) const override {
    this->CheckLastRowLargest(path, &Row::count, "count");
  }

  engine::Routine VolleyEnum() override {
    const auto& rows = this->levels;
    NearestEnemies nearest(static_cast<std::size_t>(rows.empty() ? 0 : rows.back().count));
    while (true) {
      nearest.Clear();
      co_await engine::WaitSeconds{ActiveSupport::AttackDelay()};
      const Row& row = this->CurrentLevel();
      const glm::vec3 from = ActiveSupport::AttackPos();
      const int found = nearest.Select(from, row.checkRange);
      for (int i = 0; i < row.count; ++i) {
        SkillProjectile* projectile = projectilePool.GetAvailableObject();
        if (!projectile) break;
        Launch(*projectile, nearest.TargetOf(i, found), from);
      }
      co_await engine::WaitSeconds{this->CurrentLevel().CoolDown()};
    }
  }
};

}  // namespace Skills
