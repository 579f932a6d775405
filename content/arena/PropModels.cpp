/*
 * Builds prop templates from a built-in table of models, where a model is a list of primitive-mesh
 * parts plus the sizes of its blocking capsule and blob shadow. The table is made on first use and
 * then searched by kind. MakePropTemplate finds the model, makes three materials from the entry's
 * colours or the model's own, and returns a template whose builder holds both. That builder puts
 * the collider and shadow on the root and hangs the visible parts below it as children. It keeps a
 * plain pointer into the table, so the table must stay unchanged once templates exist.
 */
#include "content/arena/PropModels.h"

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/SandboxLook.h"
#include "engine/core/Engine.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "foundations/Helpers/GameLayers.h"

namespace content {
namespace {

using engine::Mesh;

// One visible piece: its mesh, which of the three colours it wears, and its pose on the pivot.
struct Part {
  engine::MeshHandle mesh;
  // Index into the three colours, so it must be 0, 1 or 2; nothing checks it before it picks a
  // material.
  int color = 0;
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};
  // Applied on top of the size the mesh was made with, so a sphere can be squashed or stretched
  // into a leaf or a cap.
  glm::vec3 scale{1.0f};
};

// A row of the prop table. MakeModels fills it by position, not by field name, so a new or moved
// field here means changing the rows there too.
struct Model {
  // The lookup key. It views a string literal, so it stays valid for the whole run.
  std::string_view kind;
  std::array<glm::vec4, 3> colors;  // used when the set names fewer
  float blockRadius = 0.5f;
  // Also sets the capsule's centre, at half this height above the pivot.
  float blockHeight = 2.0f;
  float shadowRadius = 1.0f;
  std::vector<Part> parts;
};

// Default colours shared by several models; changing one recolours the models that name it, unless
// their prop set supplies its own colour.
constexpr glm::vec4 kBark{0.50f, 0.33f, 0.20f, 1.0f};
constexpr glm::vec4 kLeaf{0.30f, 0.66f, 0.28f, 1.0f};
constexpr glm::vec4 kStone{0.62f, 0.62f, 0.66f, 1.0f};
constexpr glm::vec4 kBone{0.96f, 0.93f, 0.84f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDark{0.22f, 0.20f, 0.26f, 1.0f};

// Long leaves fanned round the crown, each drooping towards its tip.
void AddFronds(Model& model, glm::vec3 crown, int count) {
  // One mesh handle serves all the fronds; only their poses differ.
  const engine::MeshHandle leaf = Mesh::Sphere(0.5f, 16);
  for (int i = 0; i < count; ++i) {
    // Spreads the fronds evenly over a full turn, starting at 15 degrees. With count 6, i = 0
    // gives 15, i = 1 gives 75 and i = 5 gives 315. A count of 0 adds nothing, as the loop body
    // never divides by it.
    const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(count) + 15.0f;
    const glm::vec3 out = engine::EulerToQuat({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 0.75f);
    // The yaw that moved the leaf outwards also turns it, so its long z axis (scale 2.0) points
    // away from the crown; the pitch of 28 degrees gives the droop. The frond wears colour 0, the
    // model's main colour.
    model.parts.push_back({leaf,
                           0,
                           crown + out + glm::vec3(0.0f, -0.2f, 0.0f),
                           {28.0f, yaw, 0.0f},
                           {0.55f, 0.14f, 2.0f}});
  }
}

// The push order here is the order PropKinds reports. Kinds must be unique, since a lookup stops
// at the first match and a second row of the same name would never be found.
std::vector<Model> MakeModels() {
  std::vector<Model> models;
  // Part positions are centres above the pivot: the trunk is 1.6 tall and sits at y = 0.8, so its
  // foot rests at 0. Parts that leave out the rotation and scale keep the defaults of none and 1.
  models.push_back({"tree",
                    {kLeaf, kBark, kLeaf},
                    0.35f,
                    2.4f,
                    1.3f,
                    {{Mesh::Cylinder(0.22f, 1.6f), 1, {0, 0.8f, 0}},
                     {Mesh::Sphere(1.05f), 0, {0, 2.2f, 0}},
                     {Mesh::Sphere(0.7f), 2, {0.55f, 2.75f, -0.25f}},
                     {Mesh::Sphere(0.6f), 0, {-0.55f, 2.6f, 0.3f}}}});
  // The top cone wears colour 2, so a set can tint the tip apart from the two cones below it.
  models.push_back({"pine",
                    {kLeaf, kBark, kWhite},
                    0.35f,
                    3.0f,
                    1.1f,
                    {{Mesh::Cylinder(0.18f, 0.8f), 1, {0, 0.4f, 0}},
                     {Mesh::Cone(1.0f, 1.4f), 0, {0, 1.4f, 0}},
                     {Mesh::Cone(0.78f, 1.2f), 0, {0, 2.1f, 0}},
                     {Mesh::Cone(0.5f, 0.9f), 2, {0, 2.8f, 0}}}});
  models.push_back({"bush",
                    {kLeaf, kLeaf, {1.0f, 0.4f, 0.5f, 1.0f}},
                    0.8f,
                    1.2f,
                    1.2f,
                    {{Mesh::Sphere(0.7f), 0, {0, 0.5f, 0}},
                     {Mesh::Sphere(0.55f), 1, {0.6f, 0.4f, 0.2f}},
                     {Mesh::Sphere(0.5f), 1, {-0.55f, 0.35f, -0.15f}},
                     {Mesh::Sphere(0.12f), 2, {0.2f, 1.1f, -0.35f}},
                     {Mesh::Sphere(0.12f), 2, {-0.4f, 0.8f, -0.45f}}}});
  // The parts use only colours 0 and 1, so a third colour in the prop set does not show on a rock.
  models.push_back(
      {"rock",
       {kStone, kStone, kStone},
       0.9f,
       1.2f,
       1.3f,
       {{Mesh::RoundedBox({1.6f, 1.1f, 1.3f}, 0.35f), 0, {0, 0.5f, 0}, {0, 20, 6}},
        {Mesh::RoundedBox({0.8f, 0.6f, 0.7f}, 0.2f), 1, {0.95f, 0.28f, 0.45f}, {0, -30, 0}}}});
  // The first colour is spelled glm::vec4 because a bare brace list in that place would be read as
  // the array's own inner braces and would not compile. Later colours, or rows that start with a
  // named constant, can do without it.
  models.push_back({"crystal",
                    {glm::vec4{0.45f, 0.9f, 1.0f, 1.0f}, kStone, kWhite},
                    0.6f,
                    2.2f,
                    1.0f,
                    {{Mesh::RoundedBox({0.9f, 0.35f, 0.8f}, 0.12f), 1, {0, 0.15f, 0}},
                     {Mesh::Cone(0.4f, 2.2f, 6), 0, {0, 1.2f, 0}},
                     {Mesh::Cone(0.28f, 1.4f, 6), 0, {0.45f, 0.75f, 0.1f}, {0, 0, -22}},
                     {Mesh::Cone(0.25f, 1.2f, 6), 2, {-0.4f, 0.65f, -0.15f}, {14, 0, 24}}}});
  // The empty braces in the first part stand for a zero rotation; they hold its place so that the
  // scale can follow.
  models.push_back({"bones",
                    {kBone, kBone, kDark},
                    0.7f,
                    0.9f,
                    1.1f,
                    {{Mesh::Sphere(0.42f), 0, {0, 0.42f, 0.3f}, {}, {1.0f, 0.9f, 1.05f}},
                     {Mesh::Sphere(0.09f), 2, {0.15f, 0.5f, 0.68f}},
                     {Mesh::Sphere(0.09f), 2, {-0.15f, 0.5f, 0.68f}},
                     {Mesh::Capsule(0.09f, 1.5f), 1, {0.2f, 0.1f, -0.45f}, {0, 30, 90}},
                     {Mesh::Capsule(0.08f, 1.1f), 1, {-0.35f, 0.1f, -0.2f}, {0, -40, 90}}}});
  models.push_back({"cactus",
                    {glm::vec4{0.36f, 0.66f, 0.34f, 1.0f}, kLeaf, {1.0f, 0.45f, 0.6f, 1.0f}},
                    0.45f,
                    2.4f,
                    0.8f,
                    {{Mesh::Capsule(0.36f, 2.4f), 0, {0, 1.2f, 0}},
                     {Mesh::Capsule(0.2f, 0.9f), 1, {0.62f, 1.55f, 0}},
                     {Mesh::Capsule(0.2f, 0.7f), 1, {0.38f, 1.15f, 0}, {0, 0, 90}},
                     {Mesh::Capsule(0.18f, 0.7f), 1, {-0.55f, 1.2f, 0}},
                     {Mesh::Capsule(0.18f, 0.5f), 1, {-0.36f, 0.95f, 0}, {0, 0, 90}},
                     {Mesh::Sphere(0.16f), 2, {0, 2.45f, 0}}}});
  // The cap is a 0.75 sphere flattened to 0.55 of its height, so it reaches 0.4125 above its
  // centre, to about y = 1.46. The three spots are centred a little below that surface and poke
  // through it; reshape the cap and they must move too.
  models.push_back({"mushroom",
                    {glm::vec4{0.9f, 0.25f, 0.25f, 1.0f}, kBone, kWhite},
                    0.35f,
                    1.4f,
                    0.9f,
                    {{Mesh::Cylinder(0.22f, 1.0f), 1, {0, 0.5f, 0}},
                     {Mesh::Sphere(0.75f), 0, {0, 1.05f, 0}, {}, {1.0f, 0.55f, 1.0f}},
                     {Mesh::Sphere(0.13f), 2, {0.3f, 1.33f, -0.25f}},
                     {Mesh::Sphere(0.11f), 2, {-0.35f, 1.3f, 0.1f}},
                     {Mesh::Sphere(0.1f), 2, {0.05f, 1.42f, 0.3f}}}});
  // The trunk ends at y = 0.7. The paler disc is 0.06 thick and centred at 0.72, so it covers 0.69
  // to 0.75 and shows above the bark instead of sharing a plane with it.
  models.push_back({"stump",
                    {kBark, {0.85f, 0.7f, 0.5f, 1.0f}, kLeaf},
                    0.6f,
                    0.8f,
                    0.9f,
                    {{Mesh::Cylinder(0.55f, 0.7f), 0, {0, 0.35f, 0}},
                     {Mesh::Cylinder(0.48f, 0.06f), 1, {0, 0.72f, 0}},
                     {Mesh::Capsule(0.12f, 0.8f), 0, {0.6f, 0.1f, 0.1f}, {0, 20, 90}},
                     {Mesh::Sphere(0.18f), 2, {-0.45f, 0.15f, -0.4f}}}});
  // Both discs are turned 90 degrees to stand upright. The inner one is 0.26 thick against 0.22,
  // so it stands out 0.02 on both sides and is not hidden inside the outer one.
  models.push_back({"lollipop",
                    {glm::vec4{1.0f, 0.4f, 0.65f, 1.0f}, kWhite, {1.0f, 0.95f, 0.5f, 1.0f}},
                    0.3f,
                    2.6f,
                    0.7f,
                    {{Mesh::Cylinder(0.07f, 1.8f), 1, {0, 0.9f, 0}},
                     {Mesh::Cylinder(0.65f, 0.22f), 0, {0, 2.2f, 0}, {90, 0, 0}},
                     {Mesh::Cylinder(0.38f, 0.26f), 2, {0, 2.2f, 0}, {90, 0, 0}}}});
  models.push_back({"gumdrop",
                    {glm::vec4{0.6f, 0.4f, 1.0f, 1.0f}, {1.0f, 0.7f, 0.3f, 1.0f}, kWhite},
                    0.7f,
                    1.0f,
                    1.0f,
                    {{Mesh::Sphere(0.75f), 0, {0, 0.45f, 0}, {}, {1.0f, 0.85f, 1.0f}},
                     {Mesh::Sphere(0.45f), 1, {0.75f, 0.3f, 0.3f}, {}, {1.0f, 0.8f, 1.0f}},
                     {Mesh::Sphere(0.08f), 2, {0.1f, 1.05f, -0.2f}}}});
  models.push_back({"palm",
                    {kLeaf, {0.75f, 0.58f, 0.38f, 1.0f}, {0.45f, 0.3f, 0.15f, 1.0f}},
                    0.3f,
                    3.2f,
                    1.4f,
                    {{Mesh::Cylinder(0.2f, 1.1f), 1, {0, 0.55f, 0}},
                     {Mesh::Cylinder(0.18f, 1.1f), 1, {0.1f, 1.6f, 0}, {0, 0, -6}},
                     {Mesh::Cylinder(0.16f, 1.0f), 1, {0.25f, 2.55f, 0}, {0, 0, -10}},
                     {Mesh::Sphere(0.16f), 2, {0.4f, 2.9f, 0.15f}},
                     {Mesh::Sphere(0.16f), 2, {0.15f, 2.9f, -0.15f}}}});
  // Must come straight after the palm's push, because back() is whichever model was added last.
  // The crown height matches the top of the last trunk piece: centre 2.55 plus half of its 1.0
  // length is 3.05.
  AddFronds(models.back(), {0.3f, 3.05f, 0.0f}, 6);
  models.push_back({"coral",
                    {glm::vec4{1.0f, 0.45f, 0.42f, 1.0f}, {1.0f, 0.7f, 0.5f, 1.0f}, kWhite},
                    0.6f,
                    1.6f,
                    1.0f,
                    {{Mesh::Capsule(0.2f, 1.6f), 0, {0, 0.8f, 0}},
                     {Mesh::Capsule(0.16f, 1.1f), 1, {0.4f, 0.55f, 0.1f}, {0, 0, -25}},
                     {Mesh::Capsule(0.15f, 1.2f), 0, {-0.35f, 0.6f, -0.15f}, {10, 0, 28}},
                     {Mesh::Capsule(0.12f, 0.8f), 1, {0.05f, 0.4f, 0.42f}, {-30, 0, 0}},
                     {Mesh::Sphere(0.3f), 2, {-0.6f, 0.2f, 0.4f}, {}, {1.0f, 0.5f, 1.0f}}}});
  models.push_back({"antenna",
                    {glm::vec4{0.72f, 0.74f, 0.82f, 1.0f}, kDark, {1.0f, 0.3f, 0.3f, 1.0f}},
                    0.6f,
                    2.6f,
                    0.9f,
                    {{Mesh::RoundedBox({1.0f, 0.4f, 1.0f}, 0.1f), 1, {0, 0.2f, 0}},
                     {Mesh::Cylinder(0.08f, 2.0f), 0, {0, 1.4f, 0}},
                     {Mesh::Cone(0.65f, 0.35f), 0, {0, 2.3f, 0.15f}, {-150, 0, 0}},
                     {Mesh::Sphere(0.12f), 2, {0, 2.55f, 0}}}});
  models.push_back(
      {"iceBlock",
       {glm::vec4{0.78f, 0.92f, 1.0f, 1.0f}, {0.6f, 0.82f, 0.95f, 1.0f}, kWhite},
       0.85f,
       1.3f,
       1.2f,
       {{Mesh::RoundedBox({1.3f, 1.2f, 1.2f}, 0.15f), 0, {0, 0.6f, 0}, {0, 15, 0}},
        {Mesh::RoundedBox({0.7f, 0.6f, 0.7f}, 0.1f), 1, {0.85f, 0.3f, 0.4f}, {0, -25, 8}},
        {Mesh::RoundedBox({0.9f, 0.12f, 0.9f}, 0.05f), 2, {0, 1.22f, 0}, {0, 15, 0}}}});
  models.push_back({"lavaRock",
                    {kDark, {1.0f, 0.45f, 0.1f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}},
                    0.9f,
                    1.2f,
                    1.2f,
                    {{Mesh::RoundedBox({1.6f, 1.0f, 1.4f}, 0.3f), 0, {0, 0.45f, 0}, {0, 35, 5}},
                     {Mesh::Cone(0.3f, 0.9f, 5), 1, {0.3f, 1.05f, 0.1f}, {0, 0, -12}},
                     {Mesh::Cone(0.2f, 0.6f, 5), 2, {-0.35f, 0.95f, -0.2f}, {10, 0, 15}}}});
  return models;
}

// The static is built on the first call, meshes included, and never changed afterwards, so
// pointers to its elements stay good for template builders that run much later.
const std::vector<Model>& Models() {
  static const std::vector<Model> models = MakeModels();
  return models;
}

// A linear search with an exact, case-sensitive match; null means the kind is not in the table.
const Model* FindModel(std::string_view kind) {
  for (const Model& model : Models()) {
    if (model.kind == kind) return &model;
  }
  return nullptr;
}

// The pose is set in the root's local space, so the pieces follow when the prop is moved, turned
// or scaled as a whole.
void AddPart(engine::SceneObject& root, const Part& part, const engine::MaterialPtr& material) {
  engine::SceneObject& piece = engine::CreateObject("part", &root.transform());
  piece.transform().SetLocalPosition(part.position);
  piece.transform().SetLocalEulerAngles(part.euler);
  piece.transform().SetLocalScale(part.scale);
  auto& renderer = piece.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(part.mesh);
  renderer.SetSharedMaterial(material);
}

}  // namespace

bool IsPropKind(std::string_view kind) {
  return FindModel(kind) != nullptr;
}

// The views point at the literals in the table, so they outlive the returned vector.
std::vector<std::string_view> PropKinds() {
  std::vector<std::string_view> kinds;
  for (const Model& model : Models()) kinds.push_back(model.kind);
  return kinds;
}

engine::Template MakePropTemplate(const PropEntry& entry) {
  const Model* model = FindModel(entry.kind);
  if (!model) return {};
  // Materials are made once per template and shared by every copy, so a long run does not
  // pile up materials.
  std::array<engine::MaterialPtr, 3> materials;
  for (size_t i = 0; i < materials.size(); ++i) {
    // The fallback works slot by slot: an entry with one colour uses it for slot 0 and takes slots
    // 1 and 2 from the model. Colours past the third are ignored.
    const glm::vec4 color = i < entry.colors.size() ? entry.colors[i] : model->colors[i];
    materials[i] = std::make_shared<engine::Material>(
        SolidMaterial(entry.kind + " " + std::to_string(i), color));
  }
  // Both captures are by value: the pointer leads into the static table and the array shares
  // ownership of the materials. The entry is not captured, so it may be gone by the time a copy is
  // built.
  return engine::Template(entry.kind, [model, materials](engine::SceneObject& root) {
    root.SetLayer(GameLayers::kObstacle);
    auto& block = root.AddComponent<engine::CapsuleCollider>();
    block.SetRadius(model->blockRadius);
    // A capsule cannot be shorter than its two round ends, so wide, low props are raised to twice
    // their radius. The rock asks for 1.2 with radius 0.9 and gets 1.8; the tree keeps its 2.4.
    block.SetHeight(std::max(model->blockHeight, 2.0f * model->blockRadius));
    // Uses the model's height before any raising. The tree's capsule runs from 0 to 2.4, while the
    // rock's, centred at 0.6, runs from -0.3 to 1.5.
    block.SetCenter({0.0f, 0.5f * model->blockHeight, 0.0f});
    root.AddComponent<engine::BlobShadow>().radius = model->shadowRadius;
    for (const Part& part : model->parts) {
      AddPart(root, part, materials[static_cast<size_t>(part.color)]);
    }
  });
}

}  // namespace content
