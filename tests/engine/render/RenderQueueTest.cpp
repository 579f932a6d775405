/*
 * Tests the two halves of draw ordering on hand-made input, without an engine. The instance
 * batcher takes opaque instances through Add, lays them out batch by batch in Finish, and is
 * emptied by Clear before the next frame. See-through items are sorted by depth first, and
 * neighbours that can share a draw are merged afterwards, so merging cannot disturb the order.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace {

using engine::Material;
using engine::Mesh;

// The x offset also serves as a label that tells the instances apart after batching.
glm::mat4 At(float x) {
  return glm::translate(glm::mat4(1.0f), {x, 0, 0});
}

TEST(InstanceBatcherTest, GroupsByMeshAndTextureWithEachInstanceKeepingItsOwnColour) {
  const auto box = Mesh::Box(), sphere = Mesh::Sphere();
  Material red, flashedCopyOfRed, textured, scrolled;
  red.color = {1, 0, 0, 1};
  flashedCopyOfRed.color = {1, 1, 1, 1};
  textured.mainTexture = {7};
  // Both materials use the same texture and differ in offset, which is enough to keep them in
  // separate batches.
  scrolled.mainTexture = {7};
  scrolled.mainTextureOffset = {0.5f, 0};

  engine::InstanceBatcher batcher;
  // Interleaved on purpose: the batches must come out contiguous anyway.
  batcher.Add(*box, red, At(0), red.color);
  batcher.Add(*sphere, red, At(1), red.color);
  batcher.Add(*box, flashedCopyOfRed, At(2), flashedCopyOfRed.color);
  batcher.Add(*box, textured, At(3), textured.color);
  batcher.Add(*box, scrolled, At(4), scrolled.color);
  batcher.Add(*box, red, At(5), red.color);
  batcher.Finish();

  const auto& batches = batcher.batches();
  ASSERT_EQ(batches.size(), 4u);  // plain box, plain sphere, textured box, scrolled box
  // Batches refer to the shared unit mesh, not to the mesh passed to Add, and they appear in the
  // order in which their keys were first queued.
  EXPECT_EQ(batches[0].mesh, &box->unitMesh());
  EXPECT_EQ(batches[0].instanceCount, 3u);
  EXPECT_EQ(batches[1].mesh, &sphere->unitMesh());
  EXPECT_EQ(batches[2].key.texture, 7u);
  EXPECT_NE(batches[2].key, batches[3].key);

  const auto& instances = batcher.instances();
  ASSERT_EQ(instances.size(), 6u);
  // The x offsets of the plain boxes as they were added, with other items queued between them.
  const float boxXs[] = {0, 2, 5};
  for (int i = 0; i < 3; ++i) {
    const auto& instance = instances[batches[0].firstInstance + i];
    EXPECT_EQ(instance.model[3].x, boxXs[i]) << "queued order kept inside a batch";
  }
  // The flashed copy is a separate material object but joins the red batch, since colour belongs
  // to the instance and not to the batch key.
  EXPECT_EQ(instances[batches[0].firstInstance + 1].color, glm::vec4(1, 1, 1, 1));
  // The last batch ends where the array ends: 3 + 1 + 1 + 1 = 6 instances.
  EXPECT_EQ(batches[3].firstInstance + batches[3].instanceCount, instances.size());

  // The next frame meets the keys in another order, and a material scrolled in place joins
  // the batch its texture offset now matches.
  batcher.Clear();
  // The material object stays the same and only its offset changes, so a key remembered per
  // material from the last frame would split this batch in two.
  textured.mainTextureOffset = scrolled.mainTextureOffset;
  batcher.Add(*sphere, red, At(9), red.color);
  batcher.Add(*box, scrolled, At(10), scrolled.color);
  batcher.Add(*box, textured, At(11), textured.color);
  batcher.Finish();
  ASSERT_EQ(batcher.batches().size(), 2u);
  EXPECT_EQ(batcher.batches()[0].mesh, &sphere->unitMesh());
  EXPECT_EQ(batcher.batches()[1].instanceCount, 2u);
  EXPECT_EQ(batcher.instances().size(), 3u) << "nothing left over from the last frame";
}

TEST(TransparentOrderTest, DrawsFarthestFirstKeepsTiesInQueuedOrderAndMergesNeighbours) {
  using engine::TransparentKind;
  // The first number is the depth and the last the index checked below. Three items share depth 4,
  // and one lies behind the camera at -1.
  std::vector<engine::TransparentItem> items = {
      {2.0f, TransparentKind::Particles, 1, 0}, {9.0f, TransparentKind::Mesh, 5, 0},
      {4.0f, TransparentKind::Mesh, 5, 1},      {4.0f, TransparentKind::Ribbon, 0, 0},
      {4.0f, TransparentKind::Ribbon, 0, 1},    {-1.0f, TransparentKind::Mesh, 5, 2},
      {1.0f, TransparentKind::Particles, 1, 1},
  };
  engine::SortBackToFront(items);
  const struct {
    TransparentKind kind;
    uint32_t index;
  } expected[] = {
      {TransparentKind::Mesh, 0},      {TransparentKind::Mesh, 1},
      {TransparentKind::Ribbon, 0},    {TransparentKind::Ribbon, 1},
      {TransparentKind::Particles, 0}, {TransparentKind::Particles, 1},
      {TransparentKind::Mesh, 2},
  };
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].kind, expected[i].kind) << i;
    EXPECT_EQ(items[i].index, expected[i].index) << i;
  }
  // The sorted kinds form runs of 2 meshes, 2 ribbons, 2 particles and 1 mesh. The last mesh is
  // not joined to the first two, because the items between them must be drawn before it; its run
  // starts at place 6 of the sorted list.
  const auto runs = engine::MergeAdjacentRuns(items);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].count, 2u);
  EXPECT_EQ(runs[1].count, 2u);
  EXPECT_EQ(runs[2].count, 2u);
  EXPECT_EQ(runs[3].first, 6u);
  EXPECT_TRUE(engine::MergeAdjacentRuns({}).empty());
}

TEST(TransparentOrderTest, DepthIsMeasuredAlongTheViewNotAsDistance) {
  // From this camera the point at the side is 5 deep but about 30.4 away, while the one straight
  // ahead is 20 by either measure.
  const glm::vec3 camera(0, 0, -10), forward(0, 0, 1);
  // Far off to the side but nearer in depth: a distance sort would get these two wrong.
  EXPECT_LT(engine::ViewDepth({30, 0, -5}, camera, forward),
            engine::ViewDepth({0, 0, 10}, camera, forward));
  // A point behind the camera gets a negative depth, here -2, instead of being clamped to 0.
  EXPECT_LT(engine::ViewDepth({0, 0, -12}, camera, forward), 0.0f);
}

}  // namespace
