// What re-centring the stage's navmesh costs the main thread: built on the spot
// (BuildNavMesh, as the stage once did) against asked for in the background (RequestNavMesh)
// and swapped in kSwapSteps fixed steps later.
//
// The arena is the stage's: a 90 x 90 m rectangle at 0.75 m cells with 40 props, and 1,000
// agents standing on it to be put back on every new mesh. The background variant runs its
// fixed steps either back to back (a headless run, where the swap may have to wait for the
// worker) or one per 60 Hz frame (a window run). The time is the main thread's share of one
// re-centre: the build, or the request plus the swap (waiting for the worker, then re-placing
// the agents); the steps between, which would run anyway, are left out. Counters:
//   wait_ms   of that time, waiting at the swap for a build not done yet
//   build_ms  the Recast build itself, wherever it ran
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHalfSize = 45.0f;
constexpr int kProps = 40;
constexpr int kAgents = 1000;

// Props scattered over a band wider than the rectangle, as the stage's ground places them.
engine::NavMeshSettings StageArenaAround(float centreX) {
  engine::NavMeshSettings arena;
  arena.min = {centreX - kHalfSize, -kHalfSize};
  arena.max = {centreX + kHalfSize, kHalfSize};
  arena.cellSize = 0.75f;
  for (int i = 0; i < kProps; ++i) {
    const glm::vec2 at{centreX + 80.0f * (static_cast<float>(i % 8) / 7.0f - 0.5f),
                       80.0f * (static_cast<float>(i / 8) / 4.0f - 0.5f) + 3.0f * (i % 3)};
    arena.obstacles.push_back(i % 2 == 0 ? engine::NavObstacle::Cylinder(at, 1.0f + 0.25f * (i % 3))
                                         : engine::NavObstacle::Box(at, {1.5f, 0.75f}, 15.0f * i));
  }
  return arena;
}

void AddStandingAgents(int count) {
  for (int i = 0; i < count; ++i) {
    auto& object = engine::CreateObject("enemy");
    object.transform().SetPosition(
        {engine::Random::Range(-35.0f, 35.0f), 0.0f, engine::Random::Range(-35.0f, 35.0f)});
    object.AddComponent<engine::NavigationAgent>();
  }
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

enum class Recentre { OnTheSpot, InTheBackgroundHeadless, InTheBackgroundAt60Hz };

void BM_RecentreMainThread(benchmark::State& state, Recentre mode) {
  engine::Engine engine;
  engine::NavigationSystem& navigation = engine::Navigation();
  navigation.BuildNavMesh(StageArenaAround(0.0f));
  AddStandingAgents(kAgents);
  const double step = engine::Time().fixedDeltaTime();
  engine.RunFrame(step);
  double waited = 0.0;
  float x = 0.0f;
  for (auto _ : state) {
    // Alternate between two nearby centres so every agent stays on the mesh.
    x = x == 0.0f ? 1.0f : 0.0f;
    const engine::NavMeshSettings moved = StageArenaAround(x);
    const Clock::time_point start = Clock::now();
    if (mode == Recentre::OnTheSpot) {
      navigation.BuildNavMesh(moved);
      state.SetIterationTime(MillisecondsSince(start) / 1000.0);
      continue;
    }
    navigation.RequestNavMesh(moved);
    const double requestMilliseconds = MillisecondsSince(start);
    while (navigation.navMeshRequestPending()) {
      if (mode == Recentre::InTheBackgroundAt60Hz)
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
      engine.RunFrame(step);
    }
    const engine::NavigationStats stats = navigation.stats();
    waited += stats.lastSwapWaitMilliseconds;
    state.SetIterationTime((requestMilliseconds + stats.lastSwapMilliseconds) / 1000.0);
  }
  state.counters["wait_ms"] = benchmark::Counter(waited, benchmark::Counter::kAvgIterations);
  state.counters["build_ms"] = navigation.stats().lastNavMeshBuildMilliseconds;
}
BENCHMARK_CAPTURE(BM_RecentreMainThread, on_the_spot, Recentre::OnTheSpot)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecentreMainThread, background_headless, Recentre::InTheBackgroundHeadless)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecentreMainThread, background_60hz, Recentre::InTheBackgroundAt60Hz)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace
