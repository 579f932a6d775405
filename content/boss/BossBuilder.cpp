/*
 * Turns the boss document into templates and gives them to the stage's enemy serializer. BuildBoss
 * loads the document, stores one template per boss and installs the hook that passes a tuning
 * record to a copy and checks the result. Each boss template builds a root with the behaviour on
 * it and, below that, a body with model and effects plus the arena walls, then wires pointers to
 * those parts into the behaviour and its attacks. Template builders capture their data by value,
 * so they do not depend on the document staying alive.
 */
#include "content/boss/BossBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/DataError.h"
#include "content/ModelParts.h"
#include "content/SandboxLook.h"
#include "content/boss/BossLook.h"
#include "enemies/Boss/AreaAttack.h"
#include "enemies/Boss/BossBehaviour.h"
#include "enemies/Boss/ChargeAttack.h"
#include "enemies/EnemySerializer.h"
#include "enemies/Shapes/Circle.h"
#include "enemies/Shapes/Line.h"
#include "enemies/Shapes/Rectangle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/TrailRenderer.h"
#include "progression/SkillProjectile.h"

namespace content {
namespace {

using Enemy::Boss::BossBehaviour;
using engine::Mesh;
using engine::SceneObject;
namespace Attacks = Enemy::Boss::Attacks;
namespace Shapes = EnemyGroupers::Shapes;

// Names other than "circle" and "line" fall through to a rectangle. Each call makes a new shape,
// so an arena and an area attack do not share one.
std::unique_ptr<Shapes::Shape> MakeShape(const BossShapeData& data) {
  if (data.shape == "circle") return std::make_unique<Shapes::Circle>(data.radius);
  if (data.shape == "line") {
    auto line = std::make_unique<Shapes::Line>();
    line->length = data.length;
    return line;
  }
  auto rectangle = std::make_unique<Shapes::Rectangle>();
  rectangle->width = data.width;
  rectangle->height = data.height;
  return rectangle;
}

// One burst-and-fade effect; `looping` ones run until stopped.
engine::ParticleEffect& AddEffect(SceneObject& object, glm::vec4 color, bool looping) {
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  // Nothing built here plays by itself; the code that holds the pointer has to start the effect.
  effect.playOnAwake = false;
  effect.looping = looping;
  effect.startColor = color;
  // In world space, particles already emitted stay behind when their object moves on, as the
  // sparks of a flying ball and the dust of a charge need.
  effect.simulationSpace = engine::ParticleSimulationSpace::World;
  // The gradient is white throughout and only its alpha falls, so it adds no hue of its own to
  // startColor.
  effect.colorOverLifetime =
      engine::ColorGradient({{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}});
  return effect;
}

// --- the lobbed projectile, its marker and the charge lane ---------------------------------

engine::TemplateOf<Skills::SkillProjectile> ProjectileTemplate(const BossProjectileData& look) {
  return engine::TemplateOf<Skills::SkillProjectile>(
      engine::Template("Boss Shot", [look](SceneObject& root) {
        auto& projectile = root.AddComponent<Skills::SkillProjectile>();
        const glm::vec4 color = ParseColor(look.color);
        const glm::vec4 glow = ParseColor(look.glowColor);
        // Sized by SetScale with the landing circle's radius; its parts are made for radius 1.
        SceneObject& visual = Node("Visual", root, glm::vec3(0.0f));
        projectile.scaleables.push_back(&visual);
        SceneObject& ball = Part("Ball", visual, Mesh::Sphere(look.radius), color, glm::vec3(0));
        Part("Core", ball, Mesh::Sphere(look.radius * 0.6f), glow, {0.0f, 0.0f, 0.0f});
        // Core, trail and Sparks sit on or below the ball, so they share its fate. Blast and
        // Embers hang from the root instead, which keeps them independent of the ball when the
        // shot lands.
        projectile.closeOnExplosion.push_back(&ball);

        auto& trail = ball.AddComponent<engine::TrailRenderer>();
        trail.time = 0.35f;
        // The ball is two radii across, so the trail starts slightly narrower than it and then
        // tapers to nothing.
        trail.startWidth = look.radius * 1.6f;
        trail.endWidth = 0.0f;
        trail.startColor = glow;
        trail.endColor = {color.r, color.g, color.b, 0.0f};
        projectile.trailRenderer = &trail;

        SceneObject& sparks = Node("Sparks", ball, glm::vec3(0.0f));
        auto& trailFX = AddEffect(sparks, glow, true);
        trailFX.startLifetime = {0.2f, 0.4f};
        trailFX.startSpeed = {0.3f, 1.0f};
        trailFX.startSize = {0.12f, 0.25f};
        trailFX.emissionRate = 40.0f;
        trailFX.shape.kind = engine::ParticleShape::Kind::Sphere;
        trailFX.shape.radius = look.radius;
        projectile.trailFX = &trailFX;

        SceneObject& blast = Node("Blast", root, {0.0f, 0.2f, 0.0f});
        // Points the effect's forward axis straight up. The second direction is z because the
        // usual up, y, would be parallel to forward and leave the rotation undefined.
        blast.transform().SetRotation(engine::LookRotation({0, 1, 0}, {0, 0, 1}));
        auto& explosion = AddEffect(blast, color, false);
        explosion.duration = 0.3f;
        explosion.startLifetime = {0.4f, 0.7f};
        explosion.startSpeed = {4.0f, 8.0f};
        explosion.startSize = {0.3f, 0.6f};
        explosion.gravityModifier = 0.8f;
        // With no steady emission, the burst of 40 at time 0 is the effect's whole output.
        explosion.emissionRate = 0.0f;
        explosion.bursts = {{0.0f, 40}};
        explosion.shape.angle = 60.0f;
        explosion.shape.radius = 0.3f;
        projectile.explosionFX = &explosion;

        auto& embers = AddEffect(Node("Embers", root, glm::vec3(0.0f)), glow, true);
        embers.startLifetime = {0.5f, 0.9f};
        embers.startSpeed = {0.5f, 1.5f};
        embers.startSize = {0.15f, 0.3f};
        embers.emissionRate = 25.0f;
        embers.shape.kind = engine::ParticleShape::Kind::Hemisphere;
        embers.shape.radius = 1.0f;
        // What lingers on the ground while the landing still hurts.
        projectile.explosionStillFX.push_back(&embers);
      }));
}

engine::Template MarkerTemplate(const BossMarkerData& look) {
  return engine::Template("Boss Shot Marker", [look](SceneObject& root) {
    // Radius 1: the attack scales it to its landing circle.
    Part("Rim", root, Mesh::Cylinder(1.0f, 0.04f, 32), ParseColor(look.rimColor), {0, 0.03f, 0});
    // The discs shrink as their tops rise: 0.05 for the rim, 0.065 for the fill and 0.08 for the
    // dot. Each smaller one therefore shows above the larger, with no two top faces in the same
    // plane to flicker.
    Part("Fill", root, Mesh::Cylinder(0.86f, 0.05f, 32), ParseColor(look.color), {0, 0.04f, 0});
    Part("Dot", root, Mesh::Cylinder(0.18f, 0.06f, 16), ParseColor(look.rimColor), {0, 0.05f, 0});
  });
}

engine::Template LaneTemplate(const BossMarkerData& look) {
  return engine::Template("Boss Charge Lane", [look](SceneObject& root) {
    // The charge scales it to (radius, 0.1, lane length): 2 wide for a lane of two radii,
    // 1 long, centred, lying just above the ground.
    Part("Lane", root, Mesh::Box({2.0f, 0.3f, 1.0f}), ParseColor(look.color), {0, 0.2f, 0});
    // Before scaling, the stripe's top is at 0.45 and the lane's at 0.35. A height scale of 0.1
    // turns these into 0.045 and 0.035, so the stripe still shows on top.
    Part("Stripe", root, Mesh::Box({0.35f, 0.4f, 1.0f}), ParseColor(look.stripeColor),
         {0, 0.25f, 0});
  });
}

// --- walls -----------------------------------------------------------------------------------

void BuildWalls(SceneObject& walls, const BossShapeData& arena, const BossWallsData& look) {
  // The walls' inner faces lie on the arena's edge and their thickness extends outwards, so the
  // fighting area keeps its full size. For a width of 20 and a thickness of 1, the side walls are
  // centred at x = 10.5 and -10.5, with inner faces at 10 and -10.
  const float halfW = arena.width / 2.0f;
  const float halfH = arena.height / 2.0f;
  const float t = look.thickness;
  const glm::vec4 color = ParseColor(look.color);
  const glm::vec4 cap = ParseColor(look.capColor);
  const float y = look.height / 2.0f;
  // The first two walls are longer by twice the thickness to fill the corners; the other two fit
  // between them without overlapping. Changing one pair's length means changing the other's.
  const struct {
    glm::vec3 position;
    glm::vec3 size;
  } sides[] = {
      {{0, y, halfH + t / 2}, {arena.width + 2 * t, look.height, t}},
      {{0, y, -halfH - t / 2}, {arena.width + 2 * t, look.height, t}},
      {{halfW + t / 2, y, 0}, {t, look.height, arena.height}},
      {{-halfW - t / 2, y, 0}, {t, look.height, arena.height}},
  };
  for (const auto& side : sides) {
    // The rounding is capped at half the thickness, as a larger radius would not fit in a thin
    // wall.
    SceneObject& wall = Part("Wall", walls, Mesh::RoundedBox(side.size, std::min(0.2f, t / 2)),
                             color, side.position);
    // The cap is a child of the wall, so its offset counts from the wall's centre: half the height
    // reaches the top, and 0.1 more is half the cap's own thickness. It overhangs by 0.05 on each
    // side.
    Part("Wall Cap", wall, Mesh::Box({side.size.x + 0.1f, 0.2f, side.size.z + 0.1f}), cap,
         {0, side.size.y / 2 + 0.1f, 0});
  }
  // Posts along the walls and at the corners so the ring reads as a built arena.
  const float every = look.postEvery > 0 ? look.postEvery : arena.width;
  auto post = [&](float x, float z) {
    SceneObject& p = Part("Post", walls, Mesh::Cylinder(t * 0.75f, look.height + 0.6f, 12), cap,
                          {x, (look.height + 0.6f) / 2, z});
    Part("Post Top", p, Mesh::Sphere(t * 0.8f), color, {0, (look.height + 0.6f) / 2, 0});
  };
  // The 0.01 allows for rounding in the repeated addition, so the post at the far end is not lost.
  // Width 20 with a spacing of 5 gives x = -10, -5, 0, 5 and 10, on both walls.
  for (float x = -halfW; x <= halfW + 0.01f; x += every) {
    post(x, halfH + t / 2);
    post(x, -halfH - t / 2);
  }
  // Starts one step in and stops short of the far end, because the loop above has already placed
  // posts along those two walls. Height 20 with a spacing of 5 gives z = -5, 0 and 5.
  for (float z = -halfH + every; z < halfH - 0.01f; z += every) {
    post(halfW + t / 2, z);
    post(-halfW - t / 2, z);
  }
  post(halfW + t / 2, halfH + t / 2);
  post(halfW + t / 2, -halfH - t / 2);
}

// --- one boss --------------------------------------------------------------------------------

std::unique_ptr<Attacks::Attack> MakeAttack(const std::string& kind, const BossDocument& document,
                                            const BossLookData& look, SceneObject& body) {
  // Kinds other than "charge" become an area attack. Only the charge uses body, to hang its dust
  // effect on.
  if (kind == "charge") {
    auto charge = std::make_unique<Attacks::ChargeAttack>();
    charge->indicator = LaneTemplate(document.lane);
    // Placed behind the body and turned half round, so the dust streams backwards. As a child of
    // the body it travels along during the charge.
    SceneObject& dust = Node("Charge Dust", body, {0.0f, 0.3f, -0.6f * look.scale});
    dust.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& fx = AddEffect(dust, {0.92f, 0.85f, 0.72f, 0.9f}, true);
    fx.startLifetime = {0.4f, 0.8f};
    fx.startSpeed = {2.0f, 4.0f};
    fx.startSize = {0.5f, 1.1f};
    fx.emissionRate = 60.0f;
    fx.shape.angle = 35.0f;
    fx.shape.radius = 0.6f * look.scale;
    // The attack merely points at the effect; the dust object owns it, so it must not be removed
    // while the attack can still use it.
    charge->chargeFX = &fx;
    return charge;
  }
  auto area = std::make_unique<Attacks::AreaAttack>();
  area->particle = ProjectileTemplate(document.projectile);
  area->indicator = MarkerTemplate(document.marker);
  // The curve is converted here, once per template build, and kept by the attack.
  area->flyCurve = ToCurve(document.projectile.flyCurve);
  area->shapeValues = MakeShape(look.areaShape);
  return area;
}

// The builder works on its own copies of the document and the look. Body has to exist before the
// model, death burst and attacks, which are all built beneath it or take it as parent.
engine::Template BossTemplate(const BossDocument& document, const BossLookData& look) {
  return engine::Template(look.name, [document, look](SceneObject& root) {
    auto& boss = root.AddComponent<BossBehaviour>();
    boss.shapeValues = MakeShape(look.arena);
    boss.pushForce = look.pushForce;
    boss.touchDamageDistance = look.touchDamageDistance;

    // The body starts dropHeight above the root, which marks the spot on the ground where it comes
    // down.
    SceneObject& body = Node("Body", root, {0.0f, document.dropHeight, 0.0f});
    // It lands facing the camera, glaring at the player it has just walled in.
    body.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    boss.boss = &body;
    const BossModel model = BuildBossModel(look, body);
    // The behaviour finds its animator, damage mesh, hit point and fire point through these
    // pointers, so a new model must supply them all.
    boss.anim = model.model->GetComponent<engine::Animator>();
    boss.damageMesh = model.damageMesh;
    boss.hitPos = model.hitPos;
    boss.firePos = model.firePos;

    SceneObject& death = Node("Death Burst", body, {0.0f, 1.5f * look.scale, 0.0f});
    auto& dieFX = AddEffect(death, ParseColor(look.body), false);
    dieFX.duration = 0.4f;
    dieFX.startLifetime = {0.8f, 1.4f};
    dieFX.startSpeed = {5.0f, 11.0f};
    dieFX.startSize = {0.4f, 0.9f};
    dieFX.gravityModifier = 0.9f;
    dieFX.emissionRate = 0.0f;
    // All 90 particles leave at once, since the emission rate is 0. The effect's radius and height
    // follow the boss's scale, but its speeds and particle sizes do not.
    dieFX.bursts = {{0.0f, 90}};
    dieFX.shape.kind = engine::ParticleShape::Kind::Sphere;
    dieFX.shape.radius = 0.8f * look.scale;
    boss.dieFX = &dieFX;

    // Attacks keep the order of the data, which matters because a boss is expected to list area
    // first and then charge.
    for (const std::string& kind : look.attacks) {
      boss.attacks.push_back({MakeAttack(kind, document, look, body)});
    }

    // The node is made for any arena shape, so boss.walls is always set; just a rectangle gets
    // actual walls. They start sunk below the ground by the sink distance, ready to rise.
    SceneObject& walls = Node("Arena Walls", root, {0.0f, -document.walls.sink, 0.0f});
    if (look.arena.shape == "rectangle") BuildWalls(walls, look.arena, document.walls);
    boss.walls = &walls;

    // Switched off last, once everything below them is built. The root stays active, and with it
    // the behaviour that holds pointers to both.
    body.SetActive(false);
    walls.SetActive(false);
  });
}

}  // namespace

// Template order follows document.bosses, and a boss is picked by its index, so reordering the
// data changes which boss a stage gets.
std::vector<engine::Template> MakeBossTemplates(const BossDocument& document) {
  std::vector<engine::Template> templates;
  for (const BossLookData& look : document.bosses)
    templates.push_back(BossTemplate(document, look));
  return templates;
}

// The record goes in before the check, because the check judges template and record together; an
// empty string means the boss can fight. After a false result the copy has been handed to Destroy,
// so the caller must not use it again.
bool SyncBossCopy(SceneObject& copy, const EnemyGroupers::BossData& data) {
  auto* boss = copy.GetComponent<BossBehaviour>();
  std::string problem = boss ? std::string() : "it has no boss component";
  if (boss) {
    boss->SyncData(data);
    problem = boss->ConfigurationError();
  }
  if (problem.empty()) return true;
  // Logged before Destroy, as the message reads the copy's name.
  engine::Log::Error("boss template \"" + copy.name() + "\" refused: " + problem);
  engine::Destroy(copy);
  return false;
}

void BuildBoss(StageContext& /*stage*/) {
  // While the scene is being built the serializer's own set-up has not run yet, so it is
  // found in the world rather than through its instance.
  auto* serializer = engine::CurrentWorld().FindComponent<EnemyGroupers::EnemySerializer>();
  if (!serializer) {
    engine::Log::Error("boss: the stage has no enemy serializer to hand the boss templates to");
    return;
  }
  try {
    // If loading throws a DataError, the assignment does not happen and the hook below is not
    // installed, so the serializer keeps what it had.
    serializer->bosses = MakeBossTemplates(LoadBossDocument());
  } catch (const DataError& error) {
    engine::Log::Error(error.what());
    return;
  }
  // The result can be dropped because SyncBossCopy logs and removes a refused copy itself. The
  // lambda captures nothing, so it can outlive this call.
  serializer->syncBoss = [](SceneObject& copy, const EnemyGroupers::BossData& data) {
    SyncBossCopy(copy, data);
  };
}

}  // namespace content
