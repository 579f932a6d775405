/*
 * Builds frames from small scenes and checks what the frame builder gathers: opaque batches,
 * see-through draws, line strips, particles and blob shadows. The fixture supplies the engine, a
 * camera at the origin and one builder; a test places objects and calls Build, which runs an
 * engine frame before reading the scene. Because that builder serves each Build of a test, the
 * tests that build repeatedly also show that nothing stale survives from an earlier frame. With
 * the camera looking along +z, an object's z is its depth, so sort orders can be read straight
 * from the positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/effects/EffectsService.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/RenderGroup.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderScene.h"

namespace {

using engine::TransparentKind;

// The engine is declared before the builder, so it is constructed first and destroyed last. Both
// exist by the time the constructor body creates the camera.
class FrameBuilderTest : public ::testing::Test {
 protected:
  FrameBuilderTest() {
    engine::SceneObject& camera = engine::CreateObject("Camera");
    camera.AddComponent<engine::Camera>();  // at the origin, looking along +z
  }

  engine::MeshRenderer& Place(const engine::MeshHandle& mesh, const engine::MaterialPtr& material,
                              glm::vec3 position) {
    engine::SceneObject& object = engine::CreateObject("Shape");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    // The material is shared with whoever passed it in, which lets several renderers land in one
    // batch. A test that wants to change a single object goes through material() instead.
    renderer.SetSharedMaterial(material);
    return renderer;
  }

  const engine::BuiltFrame& Build() {
    // Running a frame first lets components react to what the test has just changed. The returned
    // frame belongs to the builder, so read it before calling Build again.
    engine_.RunFrame(engine_.virtualFrameTime());
    builder_.Build(engine::ViewInfo::Of(*engine::Camera::main()), &engine::Effects(),
                   &engine::RenderScene());
    return builder_.frame();
  }

  engine::Engine engine_;
  engine::FrameBuilder builder_;
};

TEST_F(FrameBuilderTest, OpaqueMeshesBatchCulledOnesAreSkippedAndSeeThroughOnesSortBackToFront) {
  const auto box = engine::Mesh::Box();
  const auto solid = std::make_shared<engine::Material>();
  Place(box, solid, {0, 0, 5});
  Place(box, solid, {1, 0, 6});
  // A hit flash on one object: its own material copy must not split the batch.
  Place(box, solid, {-1, 0, 7}).material()->color = {1, 0, 0, 1};
  Place(box, solid, {0, 0, -5});  // behind the camera
  const auto glass = std::make_shared<engine::Material>();
  // Alpha below 1 is what sends these spheres to the see-through list instead of the opaque
  // batches.
  glass->color = {1, 1, 1, 0.4f};
  Place(engine::Mesh::Sphere(), glass, {0, 0, 4});
  Place(engine::Mesh::Sphere(), glass, {0, 0, 9});
  engine::SceneObject& lineObject = engine::CreateObject("Line");
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  // At z = 6.5 the line lies between the two spheres at 4 and 9, so drawing by kind instead of by
  // depth would give a different order from the one expected.
  line.SetPosition(0, {-1, 0, 6.5f});
  line.SetPosition(1, {1, 0, 6.5f});

  const engine::BuiltFrame& frame = Build();
  ASSERT_EQ(frame.opaque.batches().size(), 1u);
  EXPECT_EQ(frame.opaque.batches()[0].instanceCount, 3u);
  EXPECT_EQ(frame.culledMeshes, 1);
  // The flashed box is the third visible one placed, so it sits at index 2: colour travels with
  // the instance, and instances keep the order they were placed in.
  EXPECT_EQ(frame.opaque.instances()[2].color, glm::vec4(1, 0, 0, 1));

  // Far dome, the line between, the near dome: three draws, farthest first.
  ASSERT_EQ(frame.transparentDraws.size(), 3u);
  EXPECT_EQ(frame.transparentDraws[0].kind, TransparentKind::Mesh);
  // For a mesh draw, first is an index into transparentInstances. Column 3 of the model matrix
  // holds the translation, so its z tells which sphere this is.
  EXPECT_EQ(frame.transparentInstances[frame.transparentDraws[0].first].model[3].z, 9.0f);
  EXPECT_EQ(frame.transparentDraws[1].kind, TransparentKind::Ribbon);
  EXPECT_EQ(frame.transparentDraws[2].kind, TransparentKind::Mesh);
  EXPECT_EQ(frame.transparentInstances[frame.transparentDraws[2].first].model[3].z, 4.0f);
}

// A model's parts are skipped together when its group's sphere leaves the view, come back with
// it in a later frame, and are tested on their own once the group is gone.
TEST_F(FrameBuilderTest, AGroupCullsItsWholeModelFrameByFrameAndLetsGoWhenDestroyed) {
  const auto box = engine::Mesh::Box();
  const auto solid = std::make_shared<engine::Material>();
  engine::SceneObject& model = engine::CreateObject("Model");
  model.transform().SetPosition({0, 0, 5});
  for (const glm::vec3 at : {glm::vec3(0, 0.5f, 0), glm::vec3(0, -0.5f, 0)}) {
    // With false the offsets count as local to the model, which puts the parts at (0, 0.5, 5) and
    // (0, -0.5, 5) and lets them follow as the model moves.
    Place(box, solid, at).transform().SetParent(&model.transform(), false);
  }
  auto& group = model.AddComponent<engine::RenderGroup>();
  // For boxes of side 1 the farthest corner is at (0.5, 1, 0.5), about 1.22 from the centre, so
  // the sphere encloses both parts.
  group.radius = 1.5f;
  // Adopt comes after the parts have been parented, since they have to be under the model to be
  // taken into the group.
  group.Adopt();

  // One move of the model with the result expected after it. The sphere centre is relative to the
  // model: -20 on a model at z = 5 lies at z = -15, well behind the camera.
  struct Step {
    const char* what;
    glm::vec3 position;
    glm::vec3 sphereCenter;
    bool destroyGroup;
    unsigned drawn;
    int culled;
  };
  // The rows run in order on the same model, so each also tests the change from the row before.
  // The last keeps the sphere out of view: the parts can be drawn again only because the group no
  // longer decides for them.
  const Step steps[] = {
      {"in view", {0, 0, 5}, {0, 0, 0}, false, 2, 0},
      {"behind the camera", {0, 0, -5}, {0, 0, 0}, false, 0, 2},
      {"back in view, off centre", {3, 0, 8}, {0, 0, 0}, false, 2, 0},
      // The sphere alone decides: placed behind the camera it hides parts that are in view.
      {"sphere out of view", {0, 0, 5}, {0, 0, -20}, false, 0, 2},
      {"group destroyed", {0, 0, 5}, {0, 0, -20}, true, 2, 0},
  };
  for (const Step& step : steps) {
    model.transform().SetPosition(step.position);
    group.center = step.sphereCenter;
    if (step.destroyGroup) engine::DestroyImmediate(group);
    const engine::BuiltFrame& frame = Build();
    // When both parts are culled there is no batch to read. When they are drawn, the shared mesh
    // and material put them in one batch, so the first batch holds the full count.
    const unsigned drawn =
        frame.opaque.batches().empty() ? 0u : frame.opaque.batches()[0].instanceCount;
    EXPECT_EQ(drawn, step.drawn) << step.what;
    EXPECT_EQ(frame.culledMeshes, step.culled) << step.what;
    // The group reference dangles once the component is destroyed, and another pass would write
    // its centre, so a destroying row has to be the last.
    if (step.destroyGroup) break;
  }
}

// A part hidden or destroyed while its model is in view is not drawn, and the model goes on
// drawing the rest (the group never reaches a part that is gone).
TEST_F(FrameBuilderTest, AGroupDrawsOnlyItsPartsThatAreStillShown) {
  const auto box = engine::Mesh::Box();
  const auto solid = std::make_shared<engine::Material>();
  engine::SceneObject& model = engine::CreateObject("Model");
  model.transform().SetPosition({0, 0, 5});
  std::vector<engine::MeshRenderer*> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(&Place(box, solid, {0, static_cast<float>(i) - 1.0f, 0}));
    parts.back()->transform().SetParent(&model.transform(), false);
  }
  auto& group = model.AddComponent<engine::RenderGroup>();
  // The parts sit at y = -1, 0 and 1. For boxes of side 1 the farthest corner is about 1.66 from
  // the centre, so the sphere stays around them and any missing part is due to its own state.
  group.radius = 2.0f;
  group.Adopt();
  const auto drawn = [this] {
    const engine::BuiltFrame& frame = Build();
    return frame.opaque.batches().empty() ? 0u : frame.opaque.batches()[0].instanceCount;
  };
  EXPECT_EQ(drawn(), 3u);
  parts[0]->sceneObject().SetActive(false);
  EXPECT_EQ(drawn(), 2u);
  // This destroys the object along with its renderer, so parts[1] must not be used from here on.
  engine::DestroyImmediate(parts[1]->sceneObject());
  EXPECT_EQ(drawn(), 1u);
  parts[0]->sceneObject().SetActive(true);
  // The parts at index 0 and 2 are back; the destroyed one stays gone.
  EXPECT_EQ(drawn(), 2u);
}

// The frame builder reads a copy of each part's mesh, material and drawing state: whatever a
// part changes, on a model or on its own, shows in the next frame built.
TEST_F(FrameBuilderTest, APartsChangeShowsInTheNextFrameOnAModelAndOnItsOwn) {
  // What one built frame shows of the single part in the scene. The defaults remain when nothing
  // opaque is drawn.
  struct Seen {
    size_t drawn = 0;
    glm::vec3 position{0.0f};
    glm::vec4 color{0.0f};
    engine::PrimitiveKind kind = engine::PrimitiveKind::Box;
  };
  const auto see = [this] {
    const engine::BuiltFrame& frame = Build();
    Seen seen;
    // Counting both lists means a part that wrongly moved to the see-through list, or was drawn in
    // both, is noticed.
    seen.drawn = frame.opaque.instances().size() + frame.transparentInstances.size();
    if (!frame.opaque.instances().empty()) {
      // Reading the first instance and the first batch is enough because the scene holds one mesh
      // renderer at a time.
      seen.position = glm::vec3(frame.opaque.instances()[0].model[3]);
      seen.color = frame.opaque.instances()[0].color;
      seen.kind = frame.opaque.batches()[0].mesh->kind();
    }
    return seen;
  };
  const auto red = std::make_shared<engine::Material>();
  red->color = {1, 0, 0, 1};
  const auto blue = std::make_shared<engine::Material>();
  blue->color = {0, 0, 1, 1};
  // One change and the state expected after it. The change is a plain function pointer, so its
  // lambda cannot capture anything; that is why the second material is passed in as an argument.
  struct Change {
    const char* what;
    void (*apply)(engine::MeshRenderer&, const engine::MaterialPtr& blue);
    size_t drawn;
    glm::vec3 position;
    glm::vec4 color;
    engine::PrimitiveKind kind;
  };
  using engine::PrimitiveKind;
  // The rows build on each other: after "moved" the part stays at (1, 0, 7), and after "another
  // material" it stays blue. Inserting or reordering rows therefore changes what the later ones
  // must expect. Where nothing is drawn, the position, colour and kind are mere fillers and are
  // not compared.
  const Change changes[] = {
      {"as placed",
       [](engine::MeshRenderer&, const engine::MaterialPtr&) {},
       1,
       {0, 0, 6},
       {1, 0, 0, 1},
       PrimitiveKind::Box},
      {"moved",
       [](engine::MeshRenderer& part, const engine::MaterialPtr&) {
         part.transform().SetPosition({1, 0, 7});
       },
       1,
       {1, 0, 7},
       {1, 0, 0, 1},
       PrimitiveKind::Box},
      {"its own copy retinted",
       [](engine::MeshRenderer& part, const engine::MaterialPtr&) {
         // This tints the part's own copy. If it reached the shared red material, the second pass
         // of the outer loop would fail at its first row, which expects red again.
         part.material()->color = {0, 1, 0, 1};
       },
       1,
       {1, 0, 7},
       {0, 1, 0, 1},
       PrimitiveKind::Box},
      {"another material",
       [](engine::MeshRenderer& part, const engine::MaterialPtr& other) {
         part.SetSharedMaterial(other);
       },
       1,
       {1, 0, 7},
       {0, 0, 1, 1},
       PrimitiveKind::Box},
      {"another mesh",
       [](engine::MeshRenderer& part, const engine::MaterialPtr&) {
         // The material is left alone, so the part must stay blue while its kind changes.
         part.SetMesh(engine::Mesh::Sphere());
       },
       1,
       {1, 0, 7},
       {0, 0, 1, 1},
       PrimitiveKind::Sphere},
      {"disabled",
       [](engine::MeshRenderer& part, const engine::MaterialPtr&) { part.SetEnabled(false); },
       0,
       {},
       {},
       PrimitiveKind::Box},
      {"enabled again",
       [](engine::MeshRenderer& part, const engine::MaterialPtr&) { part.SetEnabled(true); },
       1,
       {1, 0, 7},
       {0, 0, 1, 1},
       PrimitiveKind::Sphere},
      {"its object hidden",
       [](engine::MeshRenderer& part, const engine::MaterialPtr&) {
         part.sceneObject().SetActive(false);
       },
       0,
       {},
       {},
       PrimitiveKind::Box},
      {"shown again",
       [](engine::MeshRenderer& part, const engine::MaterialPtr&) {
         part.sceneObject().SetActive(true);
       },
       1,
       {1, 0, 7},
       {0, 0, 1, 1},
       PrimitiveKind::Sphere},
  };
  for (const bool onAModel : {true, false}) {
    engine::SceneObject& model = engine::CreateObject("Model");
    engine::MeshRenderer& part = Place(engine::Mesh::Box(), red, {0, 0, 6});
    if (onAModel) {
      // With true the part keeps its world position when it gets a parent. The model stands at the
      // origin, so world and local positions agree and one table serves both passes.
      part.transform().SetParent(&model.transform(), true);
      auto& group = model.AddComponent<engine::RenderGroup>();
      // Large enough to stay in view for each row, so the group's sphere never hides the part and
      // the outcome depends on the part's own changes.
      group.radius = 20.0f;
      group.Adopt();
    }
    for (const Change& change : changes) {
      change.apply(part, blue);
      const Seen seen = see();
      const std::string where = std::string(change.what) + (onAModel ? " on a model" : " alone");
      // The count is asserted, not just expected: if it is wrong, the values read below would come
      // from defaults or from another instance.
      ASSERT_EQ(seen.drawn, change.drawn) << where;
      if (change.drawn == 0) continue;
      EXPECT_NEAR(glm::distance(seen.position, change.position), 0.0f, 1e-5f) << where;
      EXPECT_EQ(seen.color, change.color) << where;
      EXPECT_EQ(seen.kind, change.kind) << where;
    }
    // Clears the scene for the second pass, where a leftover part would be counted as well.
    engine::DestroyImmediate(part.sceneObject());
    engine::DestroyImmediate(model);
  }
}

// Content makes a mesh per object; copies of one shape must still land in one batch, each
// instance stretching the shared unit shape to its own size, and the outline hulls must not
// add draws where the shape lets them ride along.
TEST_F(FrameBuilderTest, AMeshPerObjectStillBatchesByShapeWithHullsInTheSameDraw) {
  const auto solid = std::make_shared<engine::Material>();
  for (int i = 0; i < 4; ++i) {
    // The sizes run 0.5, 0.75, 1 and 1.25.
    const float size = 0.5f + 0.25f * static_cast<float>(i);
    Place(engine::Mesh::Box({size, 2 * size, 1}), solid, {static_cast<float>(i), 0, 8});
    // Radius and height grow together, so the four capsules have the same proportions. Stretching
    // one unit capsule to different proportions would distort its round ends.
    Place(engine::Mesh::Capsule(0.1f * size, size), solid, {static_cast<float>(i), 2, 8});
    Place(engine::Mesh::Cone(size, 1), solid, {static_cast<float>(i), -2, 8});
  }
  Place(engine::Mesh::Plane({40, 40}), solid, {0, -3, 8});

  const engine::BuiltFrame& frame = Build();
  ASSERT_EQ(frame.opaque.batches().size(), 4u);  // boxes, capsules, cones, the ground
  int sharedHulls = 0;
  for (const engine::DrawBatch& batch : frame.opaque.batches()) {
    sharedHulls += engine::HullSharesDraw(batch) ? 1 : 0;
    if (batch.mesh->kind() != engine::PrimitiveKind::Box) continue;
    // Four separate mesh objects, yet one batch: the shape decides, not the identity of the mesh.
    EXPECT_EQ(batch.instanceCount, 4u);
    // The last box: 1.25 x 2.5 x 1, drawn from the unit box.
    const glm::mat4& model = frame.opaque.instances()[batch.firstInstance + 3].model;
    // The unit box corner (0.5, 0.5, 0.5) is stretched to (0.625, 1.25, 0.5) and moved by the
    // box's place (3, 0, 8), giving (3.625, 1.25, 8.5).
    const glm::vec3 corner(model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_NEAR(glm::distance(corner, glm::vec3(3.625f, 1.25f, 8.5f)), 0.0f, 1e-5f);
  }
  EXPECT_EQ(sharedHulls, 2) << "boxes and capsules carry their hulls; cones and planes do not";
  // Sky, boxes and capsules with their hulls, cones and their hulls, the ground.
  EXPECT_EQ(engine::SceneDrawCalls(frame), 1 + 1 + 1 + 2 + 1);
}

TEST_F(FrameBuilderTest, LinesBecomeCameraFacingStripsOfTheirWidth) {
  engine::SceneObject& lineObject = engine::CreateObject("Line");
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  // The count has to be raised before index 2 can be set.
  line.SetPositionCount(3);
  line.SetPosition(0, {0, -1, 10});
  line.SetPosition(1, {0, 0, 10});
  line.SetPosition(2, {0, 1, 10});
  // The width runs evenly from 0.2 to 0.6 along the line, so the middle point, halfway between two
  // equal segments, is 0.4 wide.
  line.startWidth = 0.2f;
  line.endWidth = 0.6f;

  const engine::BuiltFrame& frame = Build();
  ASSERT_EQ(frame.ribbonVertices.size(), 12u);  // two segments of two triangles
  // A vertical line seen head-on widens sideways, across the view, by half its width each way.
  const auto& first = frame.ribbonVertices[0];
  const auto& second = frame.ribbonVertices[1];
  // The first two vertices are the two sides of the line's start, so their distance is the full
  // width there. Vertex 4 below is compared with x = 0, the line itself, and so shows half a
  // width.
  EXPECT_NEAR(std::abs(first.position.x - second.position.x), 0.2f, 1e-4f);
  EXPECT_NEAR(first.position.z, 10.0f, 1e-4f);
  EXPECT_NEAR(std::abs(frame.ribbonVertices[4].position.x), 0.2f, 1e-4f);  // middle: 0.4 wide
}

TEST_F(FrameBuilderTest, ParticlesAndBlobShadowsAreGatheredInWorldSpace) {
  engine::SceneObject& emitter = engine::CreateObject("Sparks");
  emitter.transform().SetPosition({0, 0, 8});
  auto& sparks = emitter.AddComponent<engine::ParticleEffect>();
  // Nothing plays by itself, so the count below comes from Emit alone.
  sparks.playOnAwake = false;
  // Without speed, and with a point as the shape, the particles are still at the emitter when the
  // frame is built.
  sparks.startSpeed = 0.0f;
  sparks.shape.kind = engine::ParticleShape::Kind::Point;
  sparks.Emit(5);
  engine::MeshRenderer& hopper =
      Place(engine::Mesh::Sphere(), std::make_shared<engine::Material>(), {2, 3, 10});
  auto& shadow = hopper.sceneObject().AddComponent<engine::BlobShadow>();
  shadow.radius = 1.0f;

  const engine::BuiltFrame& frame = Build();
  ASSERT_EQ(frame.particles.size(), 5u);
  // The emitter stands at z = 8, so a position left in the emitter's own space would read 0 here.
  EXPECT_NEAR(frame.particles[0].positionSize.z, 8.0f, 1e-4f);
  ASSERT_EQ(frame.shadows.size(), 1u);
  const glm::vec4 disc = frame.shadows[0].centerRadius;
  EXPECT_NEAR(disc.x, 2.0f, 1e-5f);
  EXPECT_NEAR(disc.y, 0.0f, 0.05f) << "on the ground, not at the object";
  EXPECT_LT(disc.w, 1.0f) << "an object in the air casts a smaller disc";
  // The height of 3 also fades the shadow below the opacity set on the component.
  EXPECT_LT(frame.shadows[0].opacity, shadow.opacity);

  hopper.sceneObject().SetActive(false);
  EXPECT_TRUE(Build().shadows.empty());
}

// Neighbouring effects share one draw: their particles, spread through each other, come
// farthest first, and particles at one depth keep the order they were gathered in (the
// farther effect's first, then each effect's own order), so the picture does not flicker.
TEST_F(FrameBuilderTest, ParticlesOfNeighbouringEffectsSortBackToFrontKeepingTies) {
  // Creates an effect of twenty motionless particles. Each caller passes a different size, and as
  // size is part of the comparison below, it tells which effect a particle came from.
  const auto emitter = [](glm::vec3 at, engine::ParticleShape::Kind kind,
                          float size) -> engine::ParticleEffect& {
    engine::SceneObject& object = engine::CreateObject("Sparks");
    object.transform().SetPosition(at);
    auto& sparks = object.AddComponent<engine::ParticleEffect>();
    sparks.playOnAwake = false;
    sparks.startSpeed = 0.0f;
    sparks.startSize = size;
    sparks.shape.kind = kind;
    // Spheres of radius 3 centred at z = 8 and z = 9 overlap, so sorting whole effects would not
    // be enough to get the particles in order.
    sparks.shape.radius = 3.0f;
    sparks.Emit(20);
    return sparks;
  };
  using Kind = engine::ParticleShape::Kind;
  const engine::ParticleEffect& nearCloud = emitter({0, 0, 8}, Kind::Sphere, 0.5f);
  const engine::ParticleEffect& farCloud = emitter({0, 0, 9}, Kind::Sphere, 1.0f);
  // The twenty particles of this point effect share one depth, which provides the ties. The
  // effects are created nearest first, so the farthest-first gathering cannot come from creation
  // order.
  const engine::ParticleEffect& farPoint = emitter({0, 0, 9.5f}, Kind::Point, 2.0f);

  const engine::BuiltFrame& frame = Build();
  ASSERT_EQ(frame.transparentDraws.size(), 1u);
  std::vector<glm::vec4> expected;  // world position and size, in gathered order
  for (const engine::ParticleEffect* effect : {&farPoint, &farCloud, &nearCloud}) {
    for (const engine::Particle& particle : effect->particles()) {
      expected.emplace_back(effect->WorldPosition(particle), particle.size);
    }
  }
  // Mirrors the order under test: a stable sort by depth, where equal depths keep the gathered
  // order. A plain sort could shuffle the twenty tied particles.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const glm::vec4& a, const glm::vec4& b) { return a.z > b.z; });
  ASSERT_EQ(frame.particles.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(glm::distance(frame.particles[i].positionSize, expected[i]), 0.0f, 1e-4f) << i;
  }
}

// See-through meshes between effects do not split the particles: they follow in one draw.
TEST_F(FrameBuilderTest, ParticlesBetweenSeeThroughMeshesShareOneDrawAfterThem) {
  const auto glass = std::make_shared<engine::Material>();
  glass->color = {1, 1, 1, 0.4f};
  Place(engine::Mesh::Sphere(), glass, {0, 0, 6});
  Place(engine::Mesh::Box(), glass, {0, 0, 8});
  // By depth alone the effects at 5, 7 and 9 would alternate with the meshes at 6 and 8 and need
  // five draws. Here the two meshes come first, the farther one leading, and 3 * 5 = 15 particles
  // follow in one draw.
  for (const float z : {5.0f, 7.0f, 9.0f}) {
    engine::SceneObject& object = engine::CreateObject("Sparks");
    object.transform().SetPosition({0, 0, z});
    auto& sparks = object.AddComponent<engine::ParticleEffect>();
    sparks.playOnAwake = false;
    sparks.startSpeed = 0.0f;
    sparks.Emit(5);
  }

  const engine::BuiltFrame& frame = Build();
  ASSERT_EQ(frame.transparentDraws.size(), 3u);
  EXPECT_EQ(frame.transparentDraws[0].kind, TransparentKind::Mesh);
  EXPECT_EQ(frame.transparentInstances[frame.transparentDraws[0].first].model[3].z, 8.0f);
  EXPECT_EQ(frame.transparentDraws[1].kind, TransparentKind::Mesh);
  EXPECT_EQ(frame.transparentDraws[2].kind, TransparentKind::Particles);
  EXPECT_EQ(frame.transparentDraws[2].count, 15u);
  EXPECT_EQ(frame.particles.size(), 15u);
  // Sharing one draw must not lose the depth order across the effects.
  EXPECT_GT(frame.particles.front().positionSize.z, frame.particles.back().positionSize.z);
}

}  // namespace
