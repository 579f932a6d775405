/*
 * Builds the looks of the active skills' projectiles as templates and hands them to the skills of
 * the table. Each template function makes its meshes and materials first and returns a template
 * whose builder lambda holds them by value. The lambda hangs shapes, trails and particle effects
 * under the root and, except for the shield, registers them with a SkillProjectile, which decides
 * when they show. AttachSkillTemplates is the way in: it finds each skill by name and class,
 * passes over those it does not find, and gives the grenades their flight curves as well.
 */
#include "content/progression/SkillTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "content/ModelParts.h"
#include "content/SandboxLook.h"
#include "content/progression/SkillMotions.h"
#include "engine/core/Engine.h"
#include "engine/effects/ColorGradient.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Material.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/TrailRenderer.h"
#include "progression/Active/DiggerPunch.h"
#include "progression/Active/FireGrenade.h"
#include "progression/Active/FreezeGrenade.h"
#include "progression/Active/PowerShield.h"
#include "progression/Active/RicochetPunch.h"
#include "progression/Active/SkyPunchSkill.h"
#include "progression/Active/SpinningDefensivePunches.h"
#include "progression/Active/StraightProjectilePunches.h"
#include "progression/Active/WormPunch.h"
#include "progression/Active/WormPunchBehaviour.h"

namespace content {
namespace {

using engine::Mesh;
using engine::SceneObject;
using ProjectileTemplate = engine::TemplateOf<Skills::SkillProjectile>;

// A mesh and a material made once for a template and shared by all its copies.
struct Look {
  engine::MeshHandle mesh;
  engine::MaterialPtr material;
};

// Call this outside the builder lambda. Inside it, each copy would get a mesh and a material of
// its own instead of sharing one pair.
Look MakeLook(const std::string& name, engine::MeshHandle mesh, glm::vec4 color) {
  return {std::move(mesh), std::make_shared<engine::Material>(SolidMaterial(name, color))};
}

SceneObject& Shape(const std::string& name, SceneObject& parent, const Look& look,
                   glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  SceneObject& part = Node(name, parent, position);
  part.transform().SetLocalScale(scale);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(look.mesh);
  renderer.SetSharedMaterial(look.material);
  return part;
}

// Keeps the colour and drops only the alpha, so a blend towards it fades out without darkening on
// the way.
glm::vec4 Faded(glm::vec4 color) {
  return {color.r, color.g, color.b, 0.0f};
}

// The common base of the child effects. Nothing plays until it is told to, and the gradient stays
// white while its alpha falls from 1 to 0, so particles keep their start colour as they fade.
engine::ParticleEffect& Effect(SceneObject& parent, const std::string& name, glm::vec4 color,
                               bool looping) {
  SceneObject& holder = Node(name, parent, glm::vec3(0.0f));
  auto& effect = holder.AddComponent<engine::ParticleEffect>();
  effect.playOnAwake = false;
  effect.looping = looping;
  effect.startColor = color;
  // In world space the particles stay where they were emitted while the projectile flies on; in
  // local space they would be dragged along with it.
  effect.simulationSpace = engine::ParticleSimulationSpace::World;
  effect.colorOverLifetime =
      engine::ColorGradient({{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}});
  return effect;
}

// A one-off burst of `count` sparks flung out in a sphere.
engine::ParticleEffect& Burst(SceneObject& parent, const std::string& name, glm::vec4 color,
                              int count, float speed, float size) {
  auto& burst = Effect(parent, name, color, false);
  burst.duration = 0.3f;
  // With a rate of 0 the burst at time 0 is the only source of particles. Speed and size are upper
  // limits: a speed of 5 gives sparks between 2.5 and 5.
  burst.emissionRate = 0.0f;
  burst.bursts = {{0.0f, count}};
  burst.startLifetime = {0.25f, 0.5f};
  burst.startSpeed = {speed * 0.5f, speed};
  burst.startSize = {size * 0.5f, size};
  burst.shape.kind = engine::ParticleShape::Kind::Sphere;
  burst.shape.radius = 0.2f;
  return burst;
}

engine::TrailRenderer& Trail(SceneObject& object, glm::vec4 head, glm::vec4 tail, float width,
                             float seconds) {
  auto& trail = object.AddComponent<engine::TrailRenderer>();
  trail.time = seconds;
  trail.startWidth = width;
  // The trail narrows to nothing while its colour runs from the head colour to a clear tail
  // colour. It lasts `seconds` behind the object, and a new point needs 0.15 units of movement,
  // which keeps slow objects from piling up points.
  trail.endWidth = 0.0f;
  trail.startColor = head;
  trail.endColor = Faded(tail);
  trail.minVertexDistance = 0.15f;
  return trail;
}

// The boxing glove most punches are made of: a padded fist, a thumb and a white cuff, facing +z.
struct GloveLooks {
  Look fist, thumb, cuff;
};

// The size is worked into the meshes, not set as a scale. Glove must get the same size, as its
// offsets use it too: at 1.3 the fist is 0.56 * 1.3 = 0.728 wide and the thumb sits 0.26 * 1.3 =
// 0.338 to the side.
GloveLooks MakeGloveLooks(const std::string& name, glm::vec4 color, float size) {
  return {MakeLook(name + " Fist",
                   Mesh::RoundedBox(glm::vec3(0.56f, 0.5f, 0.6f) * size, 0.2f * size), color),
          MakeLook(name + " Thumb", Mesh::Sphere(0.16f * size), color),
          MakeLook(name + " Cuff", Mesh::Cylinder(0.24f * size, 0.22f * size), palette::kWhite)};
}

SceneObject& Glove(SceneObject& parent, const GloveLooks& looks, float size) {
  SceneObject& glove = Node("Glove", parent, glm::vec3(0.0f));
  Shape("Fist", glove, looks.fist, {0.0f, 0.0f, 0.05f * size});
  Shape("Thumb", glove, looks.thumb, {0.26f * size, -0.04f * size, 0.12f * size});
  SceneObject& cuff = Shape("Cuff", glove, looks.cuff, {0.0f, 0.0f, -0.34f * size});
  // The cylinder stands along y; a quarter turn about x lays it along z, in line with the fist.
  cuff.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  return glove;
}

// --- one template per skill --------------------------------------------------------------------

ProjectileTemplate GloveTemplate(const std::string& name, const SkillColours& colours, float size) {
  const GloveLooks looks = MakeGloveLooks(name, colours.color, size);
  // The looks are captured by value because the template outlives this call; references to the
  // locals would dangle by the time a copy is built.
  return ProjectileTemplate(engine::Template(name, [looks, colours, size](SceneObject& root) {
    auto& projectile = root.AddComponent<Skills::SkillProjectile>();
    SceneObject& glove = Glove(root, looks, size);
    projectile.closeOnExplosion.push_back(&glove);
    projectile.trailRenderer = &Trail(glove, colours.glow, colours.color, 0.45f * size, 0.22f);
    projectile.muzzleFX = &Burst(root, "Muzzle", colours.glow, 8, 3.0f, 0.18f);
    // Both bursts hang on the root and not under the glove, so closing the glove at the explosion
    // does not take the burst away with it.
    projectile.explosionFX = &Burst(root, "Pow", colours.color, 14, 5.0f, 0.3f);
  }));
}

ProjectileTemplate GroundFistTemplate(const SkillColours& colours) {
  const Look knuckles =
      MakeLook("Ground Fist", Mesh::RoundedBox({0.9f, 0.55f, 0.7f}, 0.22f), colours.color);
  const Look rubble =
      MakeLook("Ground Fist Rubble", Mesh::Cylinder(0.55f, 0.12f, 10), colours.glow);
  return ProjectileTemplate(engine::Template("Ground Fist", [=](SceneObject& root) {
    auto& projectile = root.AddComponent<Skills::SkillProjectile>();
    // Sized by the damage radius; made for radius 1.
    SceneObject& body = Node("Body", root, glm::vec3(0.0f));
    projectile.scaleables.push_back(&body);
    projectile.closeOnExplosion.push_back(&body);
    Shape("Knuckles", body, knuckles, {0.0f, 0.2f, 0.1f});
    Shape("Rubble", body, rubble, {0.0f, 0.04f, -0.1f});
    // The dust hangs under the body, so it is closed together with it at the explosion, while the
    // crumbling burst below is on the root and outlasts the body.
    auto& dust = Effect(body, "Dust", colours.glow, true);
    dust.emissionRate = 30.0f;
    dust.startLifetime = {0.3f, 0.6f};
    dust.startSpeed = {0.5f, 1.5f};
    dust.startSize = {0.2f, 0.4f};
    dust.shape.kind = engine::ParticleShape::Kind::Hemisphere;
    dust.shape.radius = 0.5f;
    projectile.trailFX = &dust;
    projectile.explosionFX = &Burst(root, "Crumble", colours.color, 16, 4.0f, 0.3f);
  }));
}

ProjectileTemplate ChainLinkTemplate(const SkillColours& colours) {
  const Look spark = MakeLook("Chain Spark", Mesh::Sphere(0.22f, 12), colours.glow);
  return ProjectileTemplate(engine::Template("Chain Link", [=](SceneObject& root) {
    auto& projectile = root.AddComponent<Skills::SkillProjectile>();
    SceneObject& body = Node("Body", root, glm::vec3(0.0f));
    projectile.closeOnExplosion.push_back(&body);
    Shape("Spark", body, spark, glm::vec3(0.0f));
    // The bolt streaks back along the bounce.
    SceneObject& tail = Node("Tail", root, {0.0f, 0.0f, -1.4f});
    // An empty point 1.4 units behind the root, on the side away from +z. It hangs on the root and
    // not on the body, so closing the body leaves it in place.
    projectile.checkPos = &tail;
    auto& line = body.AddComponent<engine::LineRenderer>();
    line.startColor = colours.glow;
    line.endColor = Faded(colours.color);
    projectile.lineRenderer = &line;
    projectile.trailRenderer = &Trail(body, colours.glow, colours.color, 0.3f, 0.25f);
    projectile.explosionFX = &Burst(root, "Zap", colours.glow, 12, 4.0f, 0.2f);
  }));
}

ProjectileTemplate SkyFistTemplate(const SkillColours& colours) {
  // The same 2.2 goes to Glove in the builder. If one is changed alone, the thumb and the cuff no
  // longer meet the fist.
  const GloveLooks looks = MakeGloveLooks("Sky Fist", colours.color, 2.2f);
  // Only red, green and blue come from the data. The alpha is fixed at 0.55, so an alpha written
  // in the looks document has no effect on the shadow.
  const Look shadow = MakeLook("Sky Fist Shadow", Mesh::Cylinder(1.0f, 0.04f, 24),
                               {colours.glow.r, colours.glow.g, colours.glow.b, 0.55f});
  return ProjectileTemplate(engine::Template("Sky Fist", [=](SceneObject& root) {
    auto& projectile = root.AddComponent<Skills::SkillProjectile>();
    // Stretched in x and z only: the disc of radius 1 grows to 1.4 and keeps its thickness. It
    // hangs on the root and not on the falling node, so it marks the spot on the ground during the
    // whole fall.
    SceneObject& marker = Shape("Shadow", root, shadow, {0.0f, 0.03f, 0.0f}, {1.4f, 1.0f, 1.4f});
    projectile.closeOnExplosion.push_back(&marker);
    SceneObject& drop = Node("Drop", root, glm::vec3(0.0f));
    // FallingFist overwrites the local position of its own object every frame, so it needs a node
    // between the root and the glove. On the root it would undo the placing of the projectile. Its
    // duration is taken from the skill's strike delay, so a change there keeps the landing and the
    // strike together.
    drop.AddComponent<FallingFist>().seconds = Skills::SkyPunchSkill::kStrikeDelay;
    SceneObject& glove = Glove(drop, looks, 2.2f);
    // Knuckles down.
    glove.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    projectile.closeOnExplosion.push_back(&drop);
    auto& impact = Burst(root, "Impact", colours.color, 30, 8.0f, 0.45f);
    impact.gravityModifier = 0.6f;
    projectile.explosionFX = &impact;
  }));
}

ProjectileTemplate WormTemplate(const SkillColours& colours) {
  constexpr int kBones = 8;
  const Look head = MakeLook("Worm Head", Mesh::Sphere(0.5f, 16), colours.color);
  const Look segment = MakeLook("Worm Segment", Mesh::Sphere(0.5f, 12), colours.glow);
  return ProjectileTemplate(engine::Template("Punch Worm", [=](SceneObject& root) {
    auto& projectile = root.AddComponent<Skills::SkillProjectile>();
    auto& worm = root.AddComponent<Skills::WormPunchBehaviour>();
    worm.updateRate = 0.02f;
    worm.posesLength = 24;
    // Sized by the damage radius; made for radius 1.
    SceneObject& body = Node("Body", root, glm::vec3(0.0f));
    projectile.scaleables.push_back(&body);
    projectile.closeOnExplosion.push_back(&body);
    for (int i = 0; i < kBones; ++i) {
      // Bones shrink towards the tail: the head has size 1 and the eighth bone 1 - 0.07 * 7 =
      // 0.51. A much longer worm needs a smaller step, as the size would turn negative from index
      // 15 on.
      const float size = 1.0f - 0.07f * static_cast<float>(i);
      SceneObject& bone = Shape(i == 0 ? "Head" : "Bone", body, i == 0 ? head : segment,
                                {0.0f, 0.5f, 0.0f}, glm::vec3(size));
      // Added in order from head to tail, so index 0 is the head. All bones start at the same
      // point; their places along the body are not set here.
      worm.bones.emplace_back(&bone);
    }
    Skills::WormPunchBehaviour* behaviour = &worm;
    // The raw pointer is good as long as the listener: the event belongs to the projectile, and
    // the worm behaviour sits on the same root object.
    projectile.onFire.AddListener([behaviour] { behaviour->ResetPoses(); });
    projectile.explosionFX = &Burst(root, "Pop", colours.glow, 18, 4.0f, 0.3f);
  }));
}

// A plain template without a SkillProjectile, unlike the others here, so there are no lists to
// register the parts in.
engine::Template ShieldTemplate(const SkillColours& colours) {
  const Look bubble = MakeLook("Shield Bubble", Mesh::Sphere(1.0f, 24), colours.color);
  const Look rim = MakeLook("Shield Rim", Mesh::Cylinder(1.0f, 0.03f, 32),
                            {colours.glow.r, colours.glow.g, colours.glow.b, 0.85f});
  return engine::Template("Power Bubble", [=](SceneObject& root) {
    // Radius 1: the skill scales it to its damage range.
    // A low dome: the fight under it must stay in sight.
    Shape("Bubble", root, bubble, {0.0f, 0.0f, 0.0f}, {1.0f, 0.45f, 1.0f});
    Shape("Rim", root, rim, {0.0f, 0.03f, 0.0f});
    // Set up by hand because Effect and Burst would put it on a child node, while this one belongs
    // on the root itself.
    auto& zap = root.AddComponent<engine::ParticleEffect>();
    zap.playOnAwake = false;
    zap.looping = false;
    zap.duration = 0.2f;
    zap.emissionRate = 0.0f;
    zap.bursts = {{0.0f, 20}};
    zap.startColor = colours.glow;
    zap.startLifetime = {0.2f, 0.35f};
    zap.startSpeed = {2.0f, 4.0f};
    zap.startSize = {0.15f, 0.3f};
    zap.shape.kind = engine::ParticleShape::Kind::Sphere;
    zap.shape.radius = 0.9f;
    zap.simulationSpace = engine::ParticleSimulationSpace::World;
    zap.colorOverLifetime =
        engine::ColorGradient({{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}});
  });
}

struct BombLooks {
  Look shell, fuse, patch;
};

// A round bomb (made for size factor 1, radius 0.18) and, for the fire bomb, the patch it
// leaves (radius 1, sized with the bomb by the area).
ProjectileTemplate BombTemplate(const std::string& name, const SkillColours& colours, bool burns) {
  const BombLooks looks{MakeLook(name + " Shell", Mesh::Sphere(0.18f, 16), colours.color),
                        MakeLook(name + " Fuse", Mesh::Cylinder(0.05f, 0.12f, 8), colours.glow),
                        MakeLook(name + " Patch", Mesh::Cylinder(1.0f, 0.05f, 24),
                                 {colours.color.r, colours.color.g, colours.color.b, 0.6f})};
  return ProjectileTemplate(engine::Template(name, [=](SceneObject& root) {
    auto& projectile = root.AddComponent<Skills::SkillProjectile>();
    // Visual carries the scale for both the bomb and the patch, but only the bomb under it is
    // closed at the explosion. That way the patch keeps the right size and can stay visible after
    // the bomb is gone.
    SceneObject& visual = Node("Visual", root, glm::vec3(0.0f));
    projectile.scaleables.push_back(&visual);
    SceneObject& bomb = Node("Bomb", visual, glm::vec3(0.0f));
    projectile.closeOnExplosion.push_back(&bomb);
    Shape("Shell", bomb, looks.shell, glm::vec3(0.0f));
    Shape("Fuse", bomb, looks.fuse, {0.0f, 0.2f, 0.0f});
    projectile.trailRenderer = &Trail(bomb, colours.glow, colours.color, 0.2f, 0.3f);
    if (burns) {
      SceneObject& patch = Shape("Patch", visual, looks.patch, {0.0f, 0.03f, 0.0f});
      patch.SetActive(false);
      // The watcher sits on the root and not on the patch, because it also has to switch the patch
      // on, which starts out inactive.
      auto& watch = root.AddComponent<LandingPatch>();
      watch.projectile = &projectile;
      watch.patch = &patch;
      auto& flames = Effect(root, "Flames", colours.glow, true);
      flames.emissionRate = 35.0f;
      flames.startLifetime = {0.4f, 0.8f};
      flames.startSpeed = {0.8f, 2.0f};
      flames.startSize = {0.25f, 0.5f};
      flames.shape.kind = engine::ParticleShape::Kind::Hemisphere;
      flames.shape.radius = 1.2f;
      // This turn about x takes the effect's own +z to straight up, so the flames rise from the
      // ground instead of shooting forwards.
      flames.transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
      // The looping flames go in a separate list from the single blast, which is the explosion
      // effect proper.
      projectile.explosionStillFX.push_back(&flames);
      projectile.explosionFX = &Burst(root, "Blast", colours.color, 24, 6.0f, 0.4f);
    } else {
      auto& frost = Burst(root, "Frost", colours.glow, 40, 7.0f, 0.35f);
      // Replaces the 0.25 to 0.5 seconds that Burst sets, so the frost hangs in the air longer
      // than other bursts.
      frost.startLifetime = {0.4f, 0.8f};
      frost.gravityModifier = 0.3f;
      projectile.explosionFX = &frost;
    }
  }));
}

// A skill of another class gives null, and a null pointer stays null through the cast, so callers
// need one test for both cases.
template <class T>
T* Find(const Skills::SkillsDB& db, Skills::SkillNames name) {
  return dynamic_cast<T*>(db.GetSkill(name));
}

}  // namespace

// The table is const, yet its skills are changed through the pointers it gives out. Calling this
// again replaces the templates set before.
void AttachSkillTemplates(const Skills::SkillsDB& db, const SkillLookData& looks) {
  using Skills::SkillNames;
  if (auto* skill =
          Find<Skills::StraightProjectilePunches>(db, SkillNames::StraightProjectilePunches)) {
    skill->projectileTemplate = GloveTemplate("Flying Glove", looks.gloves, 1.3f);
  }
  if (auto* skill = Find<Skills::DiggerPunch>(db, SkillNames::DiggerPunch)) {
    skill->projectileTemplate = GroundFistTemplate(looks.groundFist);
  }
  if (auto* skill = Find<Skills::RicochetPunch>(db, SkillNames::RicochetPunch)) {
    // The thrown glove and the link that jumps on from it share the chain colours, so they read as
    // one attack.
    skill->punchTemplate = GloveTemplate("Chain Glove", looks.chain, 1.2f);
    skill->ricochetTemplate = ChainLinkTemplate(looks.chain);
  }
  if (auto* skill = Find<Skills::SkyPunchSkill>(db, SkillNames::SkyPunch)) {
    skill->skyPunchTemplate = SkyFistTemplate(looks.skyFist);
  }
  if (auto* skill =
          Find<Skills::SpinningDefensivePunches>(db, SkillNames::SpinningDefensivePunches)) {
    skill->punchTemplate = GloveTemplate("Ring Glove", looks.ring, 1.3f);
  }
  if (auto* skill = Find<Skills::WormPunch>(db, SkillNames::WormPunch)) {
    skill->wormTemplate = WormTemplate(looks.worm);
  }
  if (auto* skill = Find<Skills::PowerShield>(db, SkillNames::PowerShield)) {
    skill->shieldTemplate = ShieldTemplate(looks.shield);
  }
  if (auto* skill = Find<Skills::FireGrenade>(db, SkillNames::FireGrenade)) {
    // The flag chooses what the bomb leaves: true adds the patch, its watcher, the flames and a
    // blast; false, as for the frost bomb, a single burst of frost.
    skill->grenadeTemplate = BombTemplate("Fire Bomb", looks.fire, true);
    skill->yCurve = looks.grenadeHeight;
    skill->zCurve = looks.grenadeProgress;
  }
  if (auto* skill = Find<Skills::FreezeGrenade>(db, SkillNames::FreezeGrenade)) {
    skill->grenadeTemplate = BombTemplate("Frost Bomb", looks.freeze, false);
    // Both grenades get the same two curves, so an edit of the arc in the data changes the flight
    // of both.
    skill->yCurve = looks.grenadeHeight;
    skill->zCurve = looks.grenadeProgress;
  }
}

}  // namespace content
