/*
 * Builds the world pickups in code and keeps the set the current stage uses. Each builder makes
 * its materials and meshes once, then wraps a lambda that fills a root object: MakeBody adds the
 * trigger, the pickup behaviour and the shadow, and Part hangs the visible pieces under the
 * spinning look. MakePickupTemplates gathers the results, SetStagePickupTemplates stores them, and
 * StagePickupTemplates hands them to whoever drops pickups. Until a set has been stored, readers
 * get an empty one.
 */
#include "content/progression/PickupTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "content/DataChecks.h"
#include "content/progression/PickupSpin.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "foundations/Helpers/GameLayers.h"

namespace content {

namespace {

using engine::Mesh;
using engine::SceneObject;

engine::MaterialPtr Paint(const std::string& name, glm::vec4 colour) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = colour;
  return material;
}

// Position and angles are local to `parent`, so a part turns and bobs with the look above it. The
// part is returned so that further pieces can hang from it, as the coin's rim does.
SceneObject& Part(SceneObject& parent, const std::string& name, engine::MeshHandle mesh,
                  engine::MaterialPtr material, glm::vec3 position, glm::vec3 degrees = {}) {
  SceneObject& part = engine::CreateObject(name, &parent.transform());
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalEulerAngles(degrees);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.SetSharedMaterial(std::move(material));
  return part;
}

// The pickup's body: trigger, pickup behaviour and shadow on the root, the look on a spinning
// child so the collider stays still.
struct PickupBody {
  Currency3D::Type type;
  float startDelay;
  float colliderRadius;
  float shadowRadius;
};

// Returns the look, not the root: callers add their parts there and set the spin on it.
SceneObject& MakeBody(SceneObject& root, const PickupBody& body) {
  root.SetLayer(GameLayers::kPickup);
  // The collider comes before the pickup because the pickup keeps its address.
  auto& collider = root.AddComponent<engine::SphereCollider>();
  collider.SetTrigger(true);
  collider.SetRadius(body.colliderRadius);
  auto& pickup = root.AddComponent<Currency3D>();
  pickup.type = body.type;
  pickup.startDelay = body.startDelay;
  pickup._collider = &collider;
  // A fresh pickup with a start delay lies still until it may be picked up.
  if (body.startDelay > 0) collider.SetEnabled(false);
  root.AddComponent<engine::BlobShadow>().radius = body.shadowRadius;
  // PoseAt overwrites this object's local rotation and height, so builders put their offsets on
  // the parts or on a child, not on the look itself.
  SceneObject& look = engine::CreateObject("Look", &root.transform());
  auto& spin = look.AddComponent<PickupSpin>();
  // The phase is a share of the bob's period. With 0.25 the sine starts at its crest, so the look
  // begins at 0.5 + 0.12 = 0.62 instead of 0.5.
  spin.phase = engine::Random::value();
  return look;
}

engine::TemplateOf<Currency3D> GemTemplate(const GemLook& gem, const PickupData& pickups) {
  const glm::vec4 colour = ParseColor(gem.color);
  const auto material = Paint(gem.name, colour);
  // Moves each channel 55% of the way to white: 0.2 becomes 0.2 * 0.45 + 0.55 = 0.64. Alpha is
  // mixed too, and an opaque gem stays opaque.
  const auto shine = Paint(gem.name + " Shine", glm::mix(colour, glm::vec4(1.0f), 0.55f));
  const float r = gem.radius;
  // The parts below are shifted by half these cones' heights, 0.4r and 0.75r, so the two wide ends
  // meet at y = 0. The flat table sits at 0.8r, over the crown's tip. Change a height and its
  // offset must change with it.
  const auto crown = Mesh::Cone(r, r * 0.8f, gem.facets);
  const auto pavilion = Mesh::Cone(r, r * 1.5f, gem.facets);
  const auto table = Mesh::Cylinder(r * 0.45f, r * 0.08f, gem.facets);
  const PickupBody body{Currency3D::Type::xp, pickups.gemStartDelay, pickups.colliderRadius,
                        r * 1.3f};
  // Captures by value because `gem` and `pickups` are references that may be gone when the
  // template builds an object. Delays and radii are therefore fixed here, and later changes to the
  // data need new templates.
  return engine::TemplateOf<Currency3D>(engine::Template(gem.name, [=](SceneObject& root) {
    SceneObject& look = MakeBody(root, body);
    look.GetComponent<PickupSpin>()->tiltDegrees = 35.0f;
    Part(look, "Crown", crown, material, {0, r * 0.4f, 0});
    Part(look, "Pavilion", pavilion, material, {0, -r * 0.75f, 0}, {180, 0, 0});
    Part(look, "Table", table, shine, {0, r * 0.8f, 0});
  }));
}

engine::TemplateOf<Currency3D> CoinsTemplate(const PickupData& pickups) {
  const auto gold = Paint("Coin Gold", {1.0f, 0.80f, 0.18f, 1.0f});
  const auto rim = Paint("Coin Rim", {0.92f, 0.62f, 0.08f, 1.0f});
  const auto coin = Mesh::Cylinder(0.26f, 0.07f, 20);
  // The rim is 0.01 wider than the coin and 0.02 thinner, so it shows as a darker band round the
  // side without covering the gold face.
  const auto edge = Mesh::Cylinder(0.27f, 0.05f, 20);
  const PickupBody body{Currency3D::Type::money, pickups.coinStartDelay, pickups.colliderRadius,
                        0.45f};
  return engine::TemplateOf<Currency3D>(engine::Template("Coin Pile", [=](SceneObject& root) {
    SceneObject& look = MakeBody(root, body);
    look.GetComponent<PickupSpin>()->degreesPerSecond = 60.0f;
    // Two coins lie side by side, and the next two each rise by 0.07, one coin's thickness. The
    // loop below counts to 4 and must match this list.
    const glm::vec3 stack[] = {{-0.12f, -0.25f, 0.05f},
                               {0.14f, -0.25f, -0.06f},
                               {0.0f, -0.18f, 0.02f},
                               {0.02f, -0.11f, -0.01f}};
    for (int i = 0; i < 4; ++i) {
      // Each coin is turned 25 degrees further than the last. Twenty sides repeat every 18
      // degrees, so the edges are out of line by 0, 7, 14 and 3 degrees.
      SceneObject& piece =
          Part(look, "Coin " + std::to_string(i), coin, gold, stack[i], {0, 25.0f * i, 0});
      Part(piece, "Rim", edge, rim, {0, -0.015f, 0});
    }
    // One coin stands on its edge against the pile, so it reads as coins and not a cake.
    Part(look, "Standing Coin", coin, gold, {0.05f, 0.1f, -0.18f}, {70, 0, 0});
  }));
}

engine::TemplateOf<Currency3D> HealthTemplate(const PickupData& pickups) {
  const auto shell = Paint("Health Pack", {0.97f, 0.97f, 0.95f, 1.0f});
  const auto cross = Paint("Health Cross", {0.92f, 0.18f, 0.22f, 1.0f});
  const auto handle = Paint("Health Handle", {0.55f, 0.55f, 0.6f, 1.0f});
  const auto box = Mesh::RoundedBox({0.62f, 0.42f, 0.42f}, 0.08f);
  const auto bar = Mesh::Box({0.34f, 0.11f, 0.05f});
  const auto grip = Mesh::RoundedBox({0.28f, 0.08f, 0.08f}, 0.03f);
  const PickupBody body{Currency3D::Type::hp, pickups.healthStartDelay, pickups.colliderRadius,
                        0.45f};
  return engine::TemplateOf<Currency3D>(engine::Template("Health Pack", [=](SceneObject& root) {
    SceneObject& look = MakeBody(root, body);
    Part(look, "Box", box, shell, {});
    // The box is 0.42 deep, so its faces lie at 0.21. Bars 0.05 thick centred at 0.215 reach 0.24
    // and stand 0.03 proud of the shell. The second bar is the same mesh turned a quarter.
    for (const float side : {0.215f, -0.215f}) {
      Part(look, "Cross", bar, cross, {0, 0, side});
      Part(look, "Cross", bar, cross, {0, 0, side}, {0, 0, 90});
    }
    Part(look, "Grip", grip, handle, {0, 0.25f, 0});
  }));
}

engine::TemplateOf<Currency3D> BombTemplate(const PickupData& pickups) {
  const auto shell = Paint("Bomb", {0.16f, 0.16f, 0.22f, 1.0f});
  const auto cap = Paint("Bomb Cap", {0.55f, 0.55f, 0.62f, 1.0f});
  const auto fuse = Paint("Bomb Fuse", {0.75f, 0.58f, 0.35f, 1.0f});
  const auto spark = Paint("Bomb Spark", {1.0f, 0.62f, 0.12f, 1.0f});
  const auto ball = Mesh::Sphere(0.34f, 20);
  const auto neck = Mesh::Cylinder(0.12f, 0.12f, 12);
  const auto cord = Mesh::Cylinder(0.025f, 0.22f, 8);
  const auto flame = Mesh::Sphere(0.07f, 10);
  const PickupBody body{Currency3D::Type::bomb, pickups.bombStartDelay, pickups.colliderRadius,
                        0.45f};
  return engine::TemplateOf<Currency3D>(engine::Template("Bomb", [=](SceneObject& root) {
    SceneObject& look = MakeBody(root, body);
    look.GetComponent<PickupSpin>()->degreesPerSecond = 45.0f;
    Part(look, "Shell", ball, shell, {});
    Part(look, "Cap", neck, cap, {0, 0.34f, 0});
    // The cord is 0.22 long and leans 25 degrees towards +x, so its top end is near (0.10, 0.57),
    // where the spark sits, and its lower end is hidden in the cap. Move or turn one and the other
    // must follow.
    Part(look, "Fuse", cord, fuse, {0.05f, 0.47f, 0}, {0, 0, -25});
    Part(look, "Spark", flame, spark, {0.1f, 0.58f, 0});
  }));
}

engine::TemplateOf<Currency3D> MagnetTemplate(const PickupData& pickups) {
  const auto red = Paint("Magnet", {0.90f, 0.20f, 0.22f, 1.0f});
  const auto steel = Paint("Magnet Poles", {0.86f, 0.88f, 0.92f, 1.0f});
  const auto leg = Mesh::Box({0.13f, 0.3f, 0.14f});
  const auto bend = Mesh::Box({0.42f, 0.13f, 0.14f});
  const auto pole = Mesh::Box({0.135f, 0.1f, 0.145f});
  const PickupBody body{Currency3D::Type::magnet, pickups.magnetStartDelay, pickups.colliderRadius,
                        0.45f};
  return engine::TemplateOf<Currency3D>(engine::Template("Magnet", [=](SceneObject& root) {
    SceneObject& look = MakeBody(root, body);
    // A separate object carries the lean and the scale, since the spin rewrites the look's
    // rotation every time it poses it.
    SceneObject& horseshoe = engine::CreateObject("Horseshoe", &look.transform());
    // Poles up and tilted towards the camera, the way a magnet is drawn.
    horseshoe.transform().SetLocalEulerAngles({-20, 0, 0});
    horseshoe.transform().SetLocalScale(glm::vec3(1.5f));
    Part(horseshoe, "Bend", bend, red, {0, -0.2f, 0});
    // Legs 0.13 wide at 0.145 have their outer sides at 0.21, flush with the ends of the 0.42 wide
    // bend.
    for (const float side : {-0.145f, 0.145f}) {
      Part(horseshoe, "Leg", leg, red, {side, -0.0f, 0});
      Part(horseshoe, "Pole", pole, steel, {side, 0.2f, 0});
    }
  }));
}

PickupTemplates& Stage() {
  static PickupTemplates templates;
  return templates;
}

}  // namespace

// The reference for xp points into `gems`, so it does not outlive a change to that list.
const engine::TemplateOf<Currency3D>& PickupTemplates::Of(Currency3D::Type type) const {
  // Static, so the empty template can be returned by reference.
  static const engine::TemplateOf<Currency3D> none;
  switch (type) {
    case Currency3D::Type::money:
      return coins;
    case Currency3D::Type::xp:
      return gems.empty() ? none : gems.front();
    case Currency3D::Type::hp:
      return health;
    case Currency3D::Type::bomb:
      return bomb;
    case Currency3D::Type::magnet:
      return magnet;
  }
  return none;
}

PickupTemplates MakePickupTemplates(const ExperienceData& experience, const PickupData& pickups) {
  PickupTemplates templates;
  // Keeps the order of the gem table, because Of takes the first entry as the gem for xp.
  for (const GemLook& gem : experience.gems) templates.gems.push_back(GemTemplate(gem, pickups));
  templates.coins = CoinsTemplate(pickups);
  templates.health = HealthTemplate(pickups);
  templates.bomb = BombTemplate(pickups);
  templates.magnet = MagnetTemplate(pickups);
  return templates;
}

const PickupTemplates& StagePickupTemplates() {
  return Stage();
}

// Replaces the contents of the one stored object. A reference from StagePickupTemplates then sees
// the new set, but one to a single gem template is no longer valid.
void SetStagePickupTemplates(PickupTemplates templates) {
  Stage() = std::move(templates);
}

}  // namespace content
