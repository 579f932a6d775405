// CPU cost of gathering one frame of the stress scene (2,000 enemies of 12 looks, 500 pickups,
// blob shadows) into instanced batches, and how few draws it comes to. No GL: this is the part
// of the renderer's frame that does not depend on the graphics driver.
#include <benchmark/benchmark.h>

#include "content/SandboxStress.h"
#include "content/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/effects/EffectsService.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderScene.h"

namespace {

void BM_BuildStressFrame(benchmark::State& state) {
  engine::Engine engine;
  content::RegisterScenes(engine.scenes());
  engine.scenes().LoadNow(content::kStressSceneIndex);
  engine.RunFrame(engine.virtualFrameTime());
  engine::FrameBuilder builder;
  const engine::ViewInfo view = engine::ViewInfo::Of(*engine::Camera::main());
  for (auto _ : state) {
    builder.Build(view, &engine::Effects(), &engine::RenderScene());
    benchmark::DoNotOptimize(builder.frame().opaque.instances().data());
  }
  const auto& frame = builder.frame();
  state.counters["instances"] = static_cast<double>(frame.opaque.instances().size());
  state.counters["batches"] = static_cast<double>(frame.opaque.batches().size());
  state.counters["shadows"] = static_cast<double>(frame.shadows.size());
  state.counters["culled"] = frame.culledMeshes;
}
BENCHMARK(BM_BuildStressFrame)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the stress scene: the swarm moving 2,500 objects plus the build.
void BM_StressFrameWithMovementAndBuild(benchmark::State& state) {
  engine::Engine engine;
  content::RegisterScenes(engine.scenes());
  engine.scenes().LoadNow(content::kStressSceneIndex);
  engine.RunFrame(engine.virtualFrameTime());
  engine::FrameBuilder builder;
  for (auto _ : state) {
    engine.RunFrame(engine.virtualFrameTime());
    builder.Build(engine::ViewInfo::Of(*engine::Camera::main()), &engine::Effects(),
                  &engine::RenderScene());
    benchmark::DoNotOptimize(builder.frame().opaque.instances().data());
  }
}
BENCHMARK(BM_StressFrameWithMovementAndBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
