#include "engine/effects/MeshRendererList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/effects/EffectsService.h"
#include "engine/effects/MeshRenderer.h"

namespace {

// Renderers on their own come and go in any order; the list keeps exactly the enabled ones,
// whichever place a leaver had.
TEST(MeshRendererListTest, HoldsExactlyTheEnabledRenderersWhateverOrderTheyLeaveIn) {
  engine::Engine engine;
  std::vector<engine::MeshRenderer*> renderers;
  for (int i = 0; i < 5; ++i) {
    renderers.push_back(&engine::CreateObject("Part").AddComponent<engine::MeshRenderer>());
  }
  engine.RunFrame(engine.virtualFrameTime());
  const engine::MeshRendererList& list = engine::Effects().ungroupedMeshRenderers();
  const auto listed = [&] {
    std::vector<bool> in;
    for (const engine::MeshRenderer* renderer : renderers) in.push_back(list.Contains(*renderer));
    return in;
  };
  EXPECT_EQ(listed(), std::vector<bool>(5, true));
  renderers[1]->SetEnabled(false);  // from the middle
  renderers[4]->SetEnabled(false);  // the last
  renderers[0]->SetEnabled(false);  // the first
  EXPECT_EQ(listed(), (std::vector<bool>{false, false, true, true, false}));
  renderers[1]->SetEnabled(true);
  engine::DestroyImmediate(renderers[2]->sceneObject());
  renderers.erase(renderers.begin() + 2);
  EXPECT_EQ(listed(), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(list.Count(), 2u);
  int visited = 0;
  list.Scan([&](const engine::DrawnPart& part) {
    EXPECT_TRUE(part.drawn && part.renderer->enabledForDrawing());
    ++visited;
  });
  EXPECT_EQ(visited, 2);
}

}  // namespace
