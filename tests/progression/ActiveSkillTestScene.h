#pragma once
// The progression test scene with what the active skills need around them: dummies to hit on
// the enemy layer (the player tests' targets), a bare projectile template, and skills made from
// level rows written by the test. The player stands at the origin and does not punch, so every hit
// is a skill's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "foundations/Helpers/GameLayers.h"
#include "player/IDamageable.h"
#include "progression/SkillProjectile.h"
#include "tests/player/PlayerTestScene.h"
#include "tests/progression/ProgressionTestScene.h"

namespace ActiveSkillTest {

// Something to hit: remembers every hit and side effect.
using Dummy = PlayerTest::TestTarget;

inline Dummy& PlaceDummy(glm::vec3 position, float radius = 0.6f) {
  engine::SceneObject& object = engine::CreateObject("dummy");
  object.SetLayer(GameLayers::kEnemy);
  object.transform().SetPosition(position);
  object.AddComponent<engine::SphereCollider>().SetRadius(radius);
  return object.AddComponent<Dummy>();
}

inline engine::TemplateOf<Skills::SkillProjectile> BareProjectile(const std::string& name) {
  return engine::TemplateOf<Skills::SkillProjectile>(engine::Template(
      name, [](engine::SceneObject& root) { root.AddComponent<Skills::SkillProjectile>(); }));
}

// A skill of class T with one row per entry of `rows`, each given a description of its own.
template <class T, class Row>
std::shared_ptr<T> SkillOf(std::vector<Row> rows) {
  auto skill = std::make_shared<T>();
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].description = "row " + std::to_string(i);
  skill->levels = std::move(rows);
  skill->isActiveSkill = true;
  skill->uiName = std::string(Skills::ToString(skill->Name()));
  return skill;
}

class ActiveSkillSceneTest : public ProgressionTest::ProgressionSceneTest {
 protected:
  // Opens the scene with `skill` as the only skill of the table (when given); it is not taken yet.
  void OpenWith(std::shared_ptr<Skills::Skill> skill) {
    ProgressionTest::SceneSetup setup;
    if (skill) setup.db = ProgressionTest::MakeDB({std::move(skill)});
    Open(setup);
    PlayerBehaviour::instance->canAttack = false;
  }
  void OpenWith(std::vector<std::shared_ptr<Skills::Skill>> table) {
    ProgressionTest::SceneSetup setup;
    setup.db = ProgressionTest::MakeDB(std::move(table));
    Open(setup);
    PlayerBehaviour::instance->canAttack = false;
  }
  static void Take(Skills::Skill& skill, int level = 1) { skills().TakeSkillNow(&skill, level); }
};

}  // namespace ActiveSkillTest
