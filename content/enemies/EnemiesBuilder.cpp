/*
 * Turns the enemy document into templates, which are callbacks that fill an object with a unit, a
 * group or a chest when one is made. Meshes and materials are prepared outside the callback and
 * shared by the copies, while components and scene nodes are added inside it for each copy.
 * BuildUnit puts together collider, agent, model, rig and death effect and then links them to the
 * unit's behaviour. BuildEnemies hands the finished templates to the serializer and the arena's
 * ground. Names outside the known sets fall back to a default here, because parsing has already
 * refused them.
 */
#include "content/enemies/EnemiesBuilder.h"

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "content/enemies/EnemyLook.h"
#include "content/progression/PickupTemplates.h"
#include "enemies/EnemySerializer.h"
#include "enemies/Shapes/Circle.h"
#include "enemies/Shapes/Line.h"
#include "enemies/Shapes/Rectangle.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "foundations/Helpers/GameLayers.h"
#include "stage/GroundHandler.h"

namespace content {
namespace {

using EnemyGroupers::EnemyGroupBehaviour;
using engine::SceneObject;

// Off screen a unit's walk is posed at 7.5 per second instead of every frame.
constexpr int kOffscreenPoseInterval = 8;
// Near the view's edge a unit's steps and bob are posed at half rate; it still walks smoothly.
constexpr int kEdgePoseInterval = 2;

engine::SceneObject& Child(const std::string& name, SceneObject& parent, const glm::vec3& pos) {
  SceneObject& child = engine::CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(pos);
  return child;
}

// Runs once for each unit made. The components and the model come first, since the rig and the
// behaviour are then given pointers to them.
void BuildUnit(SceneObject& root, const UnitLookParts& parts, const UnitCommonData& common) {
  root.SetLayer(GameLayers::kEnemy);
  auto& unit = root.AddComponent<Enemy::EnemyBehaviour>();
  auto& agent = root.AddComponent<engine::NavigationAgent>();
  agent.radius = common.agentRadius;
  agent.angularSpeed = common.angularSpeed;
  // 0.12 is the gap under the body, the same value as kFootHeight in EnemyLook.cpp; change both
  // together or the collider no longer matches the model.
  const float height = 0.12f + parts.look.size.y;
  auto& collider = root.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(common.colliderRadius);
  // A capsule can't be shorter than its two round ends. A body 0.6 tall gives a height of 0.72,
  // which a radius of 0.5 raises to 1.0.
  collider.SetHeight(std::max(height, 2.0f * common.colliderRadius));
  collider.SetCenter({0.0f, height / 2.0f, 0.0f});
  // Arming switches it on a frame later.
  collider.SetEnabled(false);

  const UnitModel model = BuildUnitModel(parts, root);
  auto& anim = root.AddComponent<engine::Animator>();
  UnitRig& rig = anim.EmplaceRig<UnitRig>();
  rig.body = model.body;
  rig.leftFoot = model.leftFoot;
  rig.rightFoot = model.rightFoot;
  // The rig reads this agent's velocity to set the pace of the steps, so feet and movement stay in
  // time.
  rig.agent = &agent;
  rig.style = parts.walk;
  rig.stride = parts.look.stride;
  rig.height = parts.look.size.y;
  // Nothing the game reads hangs below the posed parts (HitPos stands on the root).
  anim.offscreenInterval = kOffscreenPoseInterval;
  anim.edgeInterval = kEdgePoseInterval;
  // Full height plus the diagonal of the footprint, which leaves room around the body: a 1 x 1 x 1
  // body gives 1.12 + 1.41 = 2.53.
  anim.viewRadius = height + glm::length(glm::vec2(parts.look.size.x, parts.look.size.z));

  // Hangs on the root at half height rather than on the body node, so the walk's bob and lean
  // don't shift or tilt the burst.
  SceneObject& fx = Child("DieFX", root, {0.0f, height / 2.0f, 0.0f});
  BuildDeathEffect(fx, parts.color, common);

  unit.agent = &agent;
  unit._collider = &collider;
  unit.anim = &anim;
  unit.damageMesh = model.damageMesh;
  unit.frozenMesh = model.frozenMesh;
  unit.hitPos = model.hitPos;
  unit.dieFX = fx.GetComponent<engine::ParticleEffect>();
  unit.obstacleSense = common.obstacleSense;
}

// "rectangle" has no test of its own; it is what remains after the other two.
EnemyGroupBehaviour::Shapes ZoneKind(const std::string& name) {
  if (name == "circle") return EnemyGroupBehaviour::Shapes::circle;
  if (name == "line") return EnemyGroupBehaviour::Shapes::line;
  return EnemyGroupBehaviour::Shapes::rectangle;
}

EnemyGroupBehaviour::SpawnGap Zone(const SpawnZoneData& data) {
  return {ZoneKind(data.shapes), data.length, data.size, data.pos};
}

// Makes a new shape of the kind named and copies only the members that kind uses, so a radius
// given for a line is ignored. The caller owns the result.
std::unique_ptr<EnemyGroupers::Shapes::Shape> MakeShape(const SpawnShapeData& data) {
  namespace shapes = EnemyGroupers::Shapes;
  std::unique_ptr<shapes::Shape> shape;
  if (data.kind == "circle") {
    auto circle = std::make_unique<shapes::Circle>(data.radius);
    circle->enemyPlacementAngle = data.angle;
    circle->enemyPlacementDistance = data.distance;
    shape = std::move(circle);
  } else if (data.kind == "line") {
    auto line = std::make_unique<shapes::Line>();
    line->length = data.length;
    line->enemyPlacementDistance = data.distance;
    line->centered = data.centered;
    line->axis = data.axis == "y"   ? shapes::Axis::y
                 : data.axis == "z" ? shapes::Axis::z
                                    : shapes::Axis::x;
    shape = std::move(line);
  } else {
    auto rectangle = std::make_unique<shapes::Rectangle>();
    rectangle->width = data.width;
    rectangle->height = data.height;
    rectangle->enemyPlacementDistance = data.distance;
    rectangle->centered = data.centered;
    shape = std::move(rectangle);
  }
  // Common to the three kinds, so it is set once after the branches.
  shape->posCount = data.posCount;
  return shape;
}

// "xp" has no line of its own: it is the fallback.
Currency3D::Type PickupType(const std::string& name) {
  if (name == "money") return Currency3D::Type::money;
  if (name == "hp") return Currency3D::Type::hp;
  if (name == "bomb") return Currency3D::Type::bomb;
  if (name == "magnet") return Currency3D::Type::magnet;
  return Currency3D::Type::xp;
}

}  // namespace

// Keeps the order of the document's units, because a unit's place in this list is its enemyIndex.
// Reordering or skipping a row would change which enemy a stage gets.
std::vector<engine::TemplateOf<Enemy::EnemyBehaviour>> MakeEnemyTemplates(
    const EnemyDocument& document) {
  std::vector<engine::TemplateOf<Enemy::EnemyBehaviour>> templates;
  for (const UnitLookData& look : document.units) {
    // Built once per kind, outside the callback. The shared pointer keeps the parts alive for as
    // long as a template may still make units from them.
    auto parts = std::make_shared<const UnitLookParts>(MakeUnitLookParts(look, document.unit));
    // Copied because the callback outlives the document, which is a local in BuildEnemies.
    const UnitCommonData common = document.unit;
    templates.emplace_back(engine::Template(
        look.name, [parts, common](SceneObject& root) { BuildUnit(root, *parts, common); }));
  }
  return templates;
}

engine::TemplateOf<EnemyGroupBehaviour> MakeGroupTemplate(const GroupData& group) {
  return engine::TemplateOf<EnemyGroupBehaviour>(
      engine::Template("Enemy group", [group](SceneObject& root) {
        auto& behaviour = root.AddComponent<EnemyGroupBehaviour>();
        // Called inside the callback so that each group owns a shape of its own; a unique_ptr made
        // outside could serve only one.
        behaviour.shapeValues = MakeShape(group.shape);
        // Stops at the shorter of the two lists, so neither is read past its end; zones left over
        // keep their defaults.
        for (size_t k = 0; k < behaviour.spawnSideGaps.size() && k < group.sideZones.size(); ++k) {
          behaviour.spawnSideGaps[k] = Zone(group.sideZones[k]);
        }
        behaviour.spawnGaps = {Zone(group.viewZone)};
        behaviour.playerOffset = group.playerOffset;
        behaviour.posCount = group.shape.posCount;
      }));
}

engine::TemplateOf<Enemy::ChestBehaviour> MakeChestTemplate(const ChestData& chest) {
  auto parts = std::make_shared<const ChestLookParts>(MakeChestLookParts(chest));
  return engine::TemplateOf<Enemy::ChestBehaviour>(
      engine::Template("Chest", [parts, chest](SceneObject& root) {
        root.SetLayer(GameLayers::kChest);
        auto& behaviour = root.AddComponent<Enemy::ChestBehaviour>();
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetSize(parts->size);
        // Raised by half its height so the box stands on the root's ground level instead of being
        // centred on it.
        collider.SetCenter({0.0f, parts->size.y / 2.0f, 0.0f});
        // The model builder answers the node to aim at, not the model's root.
        behaviour.hitPos = &BuildChestModel(*parts, root);
        SceneObject& fx = Child("OpenFX", root, {0.0f, parts->size.y / 2.0f, 0.0f});
        BuildChestOpenEffect(fx, *parts);
        behaviour.openFX = fx.GetComponent<engine::ParticleEffect>();
        const PickupTemplates& pickups = StagePickupTemplates();
        for (const ChestItemData& row : chest.items) {
          behaviour.items.push_back(Enemy::ChestItem{row.name, pickups.Of(PickupType(row.item)),
                                                     row.chance, row.minAmount, row.maxAmount});
        }
      }));
}

engine::TemplateOf<Enemy::ChestBehaviour> ChestTemplate() {
  return MakeChestTemplate(LoadEnemyDocument().chest);
}

void BuildEnemies(StageContext& /*stage*/) {
  const EnemyDocument document = LoadEnemyDocument();
  SceneObject& holder = engine::CreateObject("Enemies");
  auto& serializer = holder.AddComponent<EnemyGroupers::EnemySerializer>();
  serializer.groupTemplate = MakeGroupTemplate(document.group);
  serializer.enemies = MakeEnemyTemplates(document);
  // A scene may have no ground, and then the chest template is simply not handed out. A template
  // set earlier is kept.
  if (auto* ground = engine::CurrentWorld().FindComponent<GroundHandler>()) {
    if (ground->chest.IsEmpty()) ground->chest = MakeChestTemplate(document.chest);
  }
}

}  // namespace content
