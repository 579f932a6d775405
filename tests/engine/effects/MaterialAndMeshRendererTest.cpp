/*
 * Covers materials, the renderers that share them and the primitive meshes they draw. The renderer
 * fixture puts one material into two renderers, so a write through the shared pointer shows in
 * both, until material() gives one of them copies of its own. The mesh tests need no engine: they
 * build shapes directly, then check how bad dimensions are corrected and which shapes report the
 * same geometry id.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/effects/EffectsService.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"

namespace {

TEST(MaterialTest, ShaderNamesReachTheMainColourAndTexture) {
  engine::Material ground("ground");
  // The values go in by shader name and are read back through the plain fields, so "_MainTex" and
  // "_Color" must be other names for those fields and not entries of a separate table.
  ground.SetTextureOffset("_MainTex", {-0.5f, 2});
  ground.SetColor("_Color", {1, 0, 0, 1});
  ground.SetTexture("_MainTex", {7});
  EXPECT_EQ(ground.mainTextureOffset, glm::vec2(-0.5f, 2));
  EXPECT_EQ(ground.color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(ground.mainTexture, engine::TextureHandle{7});

  ground.SetColor("_EmissionColor", {0, 1, 0, 1});
  ground.SetTextureScale("_DetailTex", {3, 3});
  EXPECT_EQ(ground.GetColor("_EmissionColor"), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(ground.GetTextureScale("_DetailTex"), glm::vec2(3, 3));
  // Setting only the scale of a texture name leaves its offset at the default of zero.
  EXPECT_EQ(ground.GetTextureOffset("_DetailTex"), glm::vec2(0));
  EXPECT_EQ(ground.GetColor("_Color"), glm::vec4(1, 0, 0, 1)) << "other names leave the main one";
  EXPECT_EQ(ground.GetColor("_Unknown"), glm::vec4(0));
  EXPECT_FALSE(ground.GetTexture("_Unknown"));
}

struct MeshRendererTest : ::testing::Test {
  // Members are initialised in this order: the engine must exist before objects are created, and
  // skin before Renderer() puts it into a slot.
  engine::Engine engine;
  engine::MaterialPtr skin = std::make_shared<engine::Material>("skin");
  engine::MeshRenderer& first = Renderer("first");
  engine::MeshRenderer& second = Renderer("second");

  engine::MeshRenderer& Renderer(const char* name) {
    auto& renderer = engine::CreateObject(name).AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterials({skin, nullptr});
    renderer.SetMesh(engine::Mesh::Capsule());
    return renderer;
  }
};

TEST_F(MeshRendererTest, SharedMaterialsChangeTogetherOwnCopiesAlone) {
  skin->color = {0, 0, 1, 1};
  EXPECT_EQ(second.sharedMaterial()->color, glm::vec4(0, 0, 1, 1));

  // material() gives this renderer copies of its own, so red lands on the copy while skin and the
  // second renderer stay blue.
  first.material()->color = {1, 0, 0, 1};
  EXPECT_TRUE(first.hasOwnMaterials());
  EXPECT_EQ(skin->color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(second.sharedMaterial()->color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(first.materials()[0]->name, "skin");
  EXPECT_EQ(first.materials()[1], nullptr) << "an empty slot stays empty";
  EXPECT_EQ(first.material(), first.materials()[0]) << "the copy is made once";

  // Assigning a shared material drops the copies, and the renderer points at skin itself again.
  first.SetSharedMaterial(skin);
  EXPECT_FALSE(first.hasOwnMaterials());
  EXPECT_EQ(first.sharedMaterial(), skin);
}

TEST_F(MeshRendererTest, ReplacingTheMeshAndLeavingTheRegistry) {
  const engine::MeshHandle box = engine::Mesh::Box({1, 2, 3});
  first.SetMesh(box);
  EXPECT_EQ(first.mesh()->kind(), engine::PrimitiveKind::Box);
  EXPECT_EQ(second.mesh()->kind(), engine::PrimitiveKind::Capsule);

  const engine::EffectsService& effects = engine::Effects();
  EXPECT_TRUE(effects.Draws(first));
  first.SetEnabled(false);
  EXPECT_FALSE(effects.Draws(first));
  // Two renderers were registered and one has been disabled, which leaves a count of 1 without a
  // frame being run.
  EXPECT_EQ(effects.meshRendererCount(), 1u);
}

TEST(MeshTest, PrimitivesKeepSaneDimensionsAndDistinctIds) {
  // The caps alone need twice the radius, 2 * 0.5 = 1, so the requested height of 0.4 is raised to
  // 1.
  const auto capsule = engine::Mesh::Capsule(0.5f, 0.4f);
  EXPECT_FLOAT_EQ(capsule->height(), 1.0f) << "never shorter than its two caps";
  EXPECT_EQ(capsule->size(), glm::vec3(1, 1, 1));

  // The corner radius is limited to half the shortest side: 1 / 2 = 0.5, not the 3 asked for.
  const auto rounded = engine::Mesh::RoundedBox({2, 1, 4}, 3.0f);
  EXPECT_FLOAT_EQ(rounded->cornerRadius(), 0.5f);

  // A negative side counts by its magnitude, and a plane has no thickness in y.
  const auto plane = engine::Mesh::Plane({-4, 6});
  EXPECT_EQ(plane->size(), glm::vec3(4, 0, 6));
  EXPECT_GE(engine::Mesh::Cone(1, 1, 1)->segments(), 3);
}

TEST(MeshTest, CopiesOfOneShapeShareOneUnitGeometry) {
  using engine::Mesh;
  struct Case {
    const char* name;
    engine::MeshHandle a, b;
    bool shared;
  };
  // Shapes that differ only by a stretch along the axes share an id. Caps and rounded corners
  // would be distorted by an uneven stretch, so there the proportions must match: capsules 0.1 by
  // 1 and 0.3 by 3 are both 1 to 10, while 0.3 by 1 is not.
  const Case cases[] = {
      {"boxes of any size", Mesh::Box({1, 2, 3}), Mesh::Box({0.1f, 5, 0.4f}), true},
      {"spheres of any radius", Mesh::Sphere(0.2f), Mesh::Sphere(3.0f), true},
      {"cylinders and cones stretch", Mesh::Cone(0.2f, 3.0f), Mesh::Cone(1.0f, 0.5f), true},
      {"capsules of one proportion", Mesh::Capsule(0.1f, 1.0f), Mesh::Capsule(0.3f, 3.0f), true},
      {"capsules of two proportions", Mesh::Capsule(0.1f, 1.0f), Mesh::Capsule(0.3f, 1.0f), false},
      {"rounded boxes of one proportion", Mesh::RoundedBox({1, 2, 1}, 0.1f),
       Mesh::RoundedBox({2, 4, 2}, 0.2f), true},
      {"rounded boxes with other corners", Mesh::RoundedBox({1, 2, 1}, 0.1f),
       Mesh::RoundedBox({1, 2, 1}, 0.3f), false},
      {"segment counts", Mesh::Sphere(0.5f, 12), Mesh::Sphere(0.5f, 24), false},
      {"kinds", Mesh::Cylinder(0.5f, 1.0f), Mesh::Cone(0.5f, 1.0f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a->geometryId() == c.b->geometryId(), c.shared);
  }
  // The size lives in the scale and not in the geometry: a unit cube scaled by (1, 2, 3) gives the
  // box.
  const auto box = Mesh::Box({1, 2, 3});
  EXPECT_EQ(box->unitScale(), glm::vec3(1, 2, 3));
  EXPECT_EQ(box->unitMesh().size(), glm::vec3(1));
}

}  // namespace
