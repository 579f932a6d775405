// A skill projectile through fire, explosion and explosion end; its sizing, its drawn line and
// how its pool reuses it.
#include "progression/SkillProjectile.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/TrailRenderer.h"
#include "foundations/Helpers/Pool.h"

namespace Skills {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// With playOnAwake off, an effect plays only once the projectile starts it. Looping keeps it from
// running out by itself, so an effect that is not playing was stopped.
engine::ParticleEffect& Effect(engine::SceneObject& parent, const char* name) {
  auto& effect =
      engine::CreateObject(name, &parent.transform()).AddComponent<engine::ParticleEffect>();
  effect.playOnAwake = false;
  effect.looping = true;
  return effect;
}

// A projectile with one of every part, as a skill's template builds it.
void BuildProjectile(engine::SceneObject& root) {
  auto& projectile = root.AddComponent<SkillProjectile>();
  projectile.anim = &root.AddComponent<engine::Animator>();
  projectile.trailRenderer = &root.AddComponent<engine::TrailRenderer>();
  projectile.muzzleFX = &Effect(root, "muzzle");
  projectile.trailFX = &Effect(root, "trail");
  projectile.explosionFX = &Effect(root, "explosion");
  projectile.explosionStillFX = {&Effect(root, "still 1"), &Effect(root, "still 2")};
  projectile.customSpaceParticles = {&Effect(root, "custom")};
  // Created without a parent, so this space does not move along with the projectile.
  projectile.customParticleSpace = &engine::CreateObject("space");
  engine::SceneObject& body = engine::CreateObject("punch", &root.transform());
  engine::SceneObject& area = engine::CreateObject("area", &root.transform());
  // Both parts start switched off, so a test can see that firing switches them on.
  body.SetActive(false);
  area.SetActive(false);
  projectile.closeOnExplosion = {&body};
  projectile.closeOnEndExplosion = {&area};
  engine::SceneObject& visual = engine::CreateObject("visual", &root.transform());
  // Three different sizes expose a scale that is set evenly or applied to one axis only.
  visual.transform().SetLocalScale({1.0f, 2.0f, 0.5f});
  projectile.scaleables = {&visual};
}

// Shared by the tests, but it only holds the build function. Objects are made at Instantiate, when
// the fixture's engine exists.
const engine::Template kProjectileTemplate("projectile", BuildProjectile);

class SkillProjectileTest : public ::testing::Test {
 protected:
  SkillProjectile& Make() {
    return *engine::TemplateOf<SkillProjectile>(kProjectileTemplate).Instantiate();
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }

  engine::Engine engine;
};

TEST_F(SkillProjectileTest, FireExplosionAndExplosionEndSwitchEachPartInTurn) {
  SkillProjectile& p = Make();
  int fired = 0;
  p.onFire.AddListener([&fired] { ++fired; });
  // Switched off beforehand, so the later check proves that firing turned it on.
  p.trailRenderer->emitting = false;

  p.OnFired();
  EXPECT_EQ(fired, 1);
  // Firing takes the projectile out of reach of its pool and clears the ended mark left from an
  // earlier flight.
  EXPECT_FALSE(p.isAvailable);
  EXPECT_FALSE(p.isExplosionEnded);
  EXPECT_TRUE(p.closeOnExplosion[0]->activeSelf());
  EXPECT_TRUE(p.closeOnEndExplosion[0]->activeSelf());
  EXPECT_TRUE(p.trailRenderer->emitting);
  EXPECT_TRUE(p.trailFX->isPlaying());
  EXPECT_TRUE(p.muzzleFX->isPlaying());
  EXPECT_FALSE(p.explosionFX->isPlaying());
  EXPECT_TRUE(p.anim->IsTriggerSet("fire"));
  EXPECT_EQ(p.customSpaceParticles[0]->simulationSpace, engine::ParticleSimulationSpace::Custom);
  EXPECT_TRUE(p.customSpaceParticles[0]->customSimulationSpace == p.customParticleSpace);

  // The explosion ends the flight but not the aftermath: the punch body and trail go off, while
  // the area and the still effects stay on until OnExplosionEnd.
  p.OnExplosion();
  EXPECT_TRUE(p.isAvailable) << "free again while its lingering effects play";
  EXPECT_FALSE(p.closeOnExplosion[0]->activeSelf());
  EXPECT_TRUE(p.closeOnEndExplosion[0]->activeSelf());
  EXPECT_FALSE(p.trailRenderer->emitting);
  EXPECT_FALSE(p.trailFX->isPlaying());
  EXPECT_TRUE(p.explosionFX->isPlaying());
  EXPECT_TRUE(p.anim->IsTriggerSet("explosion"));
  for (const auto& still : p.explosionStillFX) EXPECT_TRUE(still->isPlaying());
  EXPECT_FALSE(p.isExplosionEnded);

  // The second stage switches off what the explosion left on. Availability was already given back
  // at the explosion.
  p.OnExplosionEnd();
  EXPECT_TRUE(p.isExplosionEnded);
  EXPECT_FALSE(p.closeOnEndExplosion[0]->activeSelf());
  for (const auto& still : p.explosionStillFX) EXPECT_FALSE(still->isPlaying());
}

TEST_F(SkillProjectileTest, ScaleIsAlwaysTheTemplateSizeTimesTheLastFactor) {
  SkillProjectile& p = Make();
  engine::Transform& visual = p.scaleables[0]->transform();
  // Read before the first SetScale, while the visual still has the size its template gave it.
  const glm::vec3 templateSize = visual.localScale();
  // The order matters. Scaling the current size would give 6 after 2 and 3, and after the 0
  // nothing could bring the size back, so the template size must be remembered separately.
  for (float factor : {2.0f, 3.0f, 0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(factor);
    p.SetScale(factor);
    EXPECT_EQ(visual.localScale(), templateSize * factor);
    EXPECT_EQ(p.scale, factor);
    EXPECT_EQ(p.lastScale, factor);
  }
}

TEST_F(SkillProjectileTest, TheLineFollowsUntilTheExplosionEnds) {
  engine::SceneObject& root = engine::CreateObject("line projectile");
  auto& p = root.AddComponent<SkillProjectile>();
  p.lineRenderer = &root.AddComponent<engine::LineRenderer>();
  engine::SceneObject& end = engine::CreateObject("end");
  p.checkPos = &end;
  root.transform().SetPosition({1, 0, 0});
  end.transform().SetPosition({5, 0, 5});

  p.OnFired();
  // The line has had a frame at the first positions before both ends move, so the next check
  // passes only if it is redrawn as they move.
  RunFrames(1);
  root.transform().SetPosition({2, 1, 0});
  end.transform().SetPosition({6, 0, 6});
  RunFrames(1);
  EXPECT_EQ(p.lineRenderer->GetPosition(0), glm::vec3(2, 1, 0));
  EXPECT_EQ(p.lineRenderer->GetPosition(1), glm::vec3(6, 0, 6));

  p.OnExplosion();
  root.transform().SetPosition({3, 0, 0});
  RunFrames(1);
  EXPECT_EQ(p.lineRenderer->GetPosition(0), glm::vec3(3, 0, 0)) << "still drawn while lingering";

  p.OnExplosionEnd();
  // One frame lets the follow routine see that the explosion has ended. Only then is the root
  // moved, to a place the line must not follow.
  RunFrames(1);
  root.transform().SetPosition({9, 0, 9});
  RunFrames(2);
  EXPECT_EQ(p.lineRenderer->GetPosition(0), glm::vec3(3, 0, 0));
  // The routine must have finished, not just stopped drawing, or a reused projectile could end up
  // with two of them.
  EXPECT_EQ(p.RunningRoutineCount(), 0);
}

TEST_F(SkillProjectileTest, WithoutCheckPosTheProjectileStandsInForIt) {
  SkillProjectile& p = Make();
  p.transform().SetPosition({4, 2, -1});
  p.transform().SetEulerAngles({0, 90, 0});
  // The template leaves checkPos unset. Comparing addresses shows that the projectile's own
  // transform is returned and not a copy of its values.
  EXPECT_EQ(&p.CheckTransform(), &p.transform());
  EXPECT_EQ(p.CheckPos(), glm::vec3(4, 2, -1));
  EXPECT_EQ(p.CheckRot(), p.transform().rotation());
}

TEST_F(SkillProjectileTest, ThePoolReusesAProjectileFromItsExplosionOn) {
  Tarn::Helpers::Pool<SkillProjectile> pool{
      engine::TemplateOf<SkillProjectile>(kProjectileTemplate)};
  SkillProjectile* first = pool.GetAvailableObject();
  ASSERT_NE(first, nullptr);
  // Firing marks the projectile as taken, so the next request has to make a second one.
  first->OnFired();
  SkillProjectile* second = pool.GetAvailableObject();
  EXPECT_NE(second, first) << "a projectile in flight is not handed out";
  second->OnFired();

  first->OnExplosion();
  // The second projectile is still in flight, so the only one free is the first. It is handed out
  // before its OnExplosionEnd, which means firing must cope with effects still lingering from the
  // last use.
  EXPECT_EQ(pool.GetAvailableObject(), first);
  EXPECT_EQ(pool.list().size(), 2u) << "no third copy was made";
}

}  // namespace
}  // namespace Skills
