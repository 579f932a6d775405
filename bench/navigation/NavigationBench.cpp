// Navigation: hundreds to thousands of agents chasing one moving point, the horde steering and
// the DetourCrowd variant side by side on the same arena, plus what (re)building the walkable
// area costs.
//
// Each chase first lets the agents gather around a standing target (15 s of game time), then
// times fixed steps while the target circles and every agent is re-aimed at it each step, as
// the game's enemies are. Counters:
//   step_ms, worst_step_ms  the navigation's fixed step (steering and transform write-back)
//   overlap_gathered/_end   the deepest overlap of two agents, as a fraction of the radius,
//                           after gathering and at the end of the timed steps
//   x_horde                 (DetourCrowd only) its mean step over the horde's, same agent count
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/navigation/FlowField.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/WalkGrid.h"

namespace {

using engine::NavigationAgent;
using engine::NavigationBackend;
using engine::NavObstacle;

constexpr int kGatherSteps = 750;
constexpr int kTimedSteps = 500;
constexpr float kAgentRadius = 0.5f;

// The default 200 x 200 arena with a scatter of pillars and crates, so the flow fields have
// shadows to route around.
engine::NavMeshSettings Arena(bool withObstacles) {
  engine::NavMeshSettings arena;
  if (!withObstacles) return arena;
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * 0.785f + 0.3f;
    const float distance = 30.0f + 6.0f * static_cast<float>(i % 3);
    arena.obstacles.push_back(
        NavObstacle::Cylinder({distance * std::cos(angle), distance * std::sin(angle)}, 1.5f));
  }
  arena.obstacles.push_back(NavObstacle::Box({-45, 10}, {4, 1}, 20.0f));
  arena.obstacles.push_back(NavObstacle::Box({40, -35}, {1, 6}));
  arena.obstacles.push_back(NavObstacle::Box({10, 50}, {6, 1}, -30.0f));
  arena.obstacles.push_back(NavObstacle::Box({-30, -45}, {3, 3}, 45.0f));
  return arena;
}

float MaxOverlapOverRadius(const std::vector<NavigationAgent*>& agents) {
  std::vector<glm::vec2> at;
  at.reserve(agents.size());
  for (const NavigationAgent* agent : agents) {
    const glm::vec3 p = agent->transform().position();
    at.emplace_back(p.x, p.z);
  }
  float worst = 0.0f;
  for (size_t i = 0; i < at.size(); ++i) {
    for (size_t j = i + 1; j < at.size(); ++j) {
      const glm::vec2 d = at[i] - at[j];
      if (std::abs(d.x) >= 2 * kAgentRadius || std::abs(d.y) >= 2 * kAgentRadius) continue;
      worst = std::max(worst, 2 * kAgentRadius - glm::length(d));
    }
  }
  return worst / kAgentRadius;
}

std::map<long long, double>& HordeStepMilliseconds() {
  static std::map<long long, double> figures;
  return figures;
}

void Chase(benchmark::State& state, NavigationBackend backend) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::NavigationSystem& navigation = engine::Navigation();
  navigation.SetBackend(backend);
  navigation.BuildNavMesh(Arena(true));
  std::vector<NavigationAgent*> agents;
  for (int i = 0; i < count; ++i) {
    const float angle = engine::Random::Range(0.0f, 6.2832f);
    const float distance = engine::Random::Range(20.0f, 60.0f);
    auto& object = engine::CreateObject("enemy");
    object.transform().SetPosition({distance * std::cos(angle), 0.0f, distance * std::sin(angle)});
    auto& agent = object.AddComponent<NavigationAgent>();
    agent.radius = kAgentRadius;
    agent.speed = 3.5f;
    agents.push_back(&agent);
  }
  glm::vec3 target(0.0f);
  auto aimAll = [&] {
    for (NavigationAgent* agent : agents) agent->SetDestination(target);
  };
  for (int step = 0; step < kGatherSteps; ++step) {
    aimAll();
    navigation.FixedStep();
  }
  state.counters["overlap_gathered"] = MaxOverlapOverRadius(agents);

  // The target circles at 3 m/s, 8 m out: it crosses a flow-field cell every few steps.
  double total = 0;
  double worst = 0;
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 3.0f * 0.02f / 8.0f;
    target = glm::vec3(8.0f * std::sin(angle), 0.0f, 8.0f - 8.0f * std::cos(angle));
    aimAll();
    const auto started = std::chrono::steady_clock::now();
    navigation.FixedStep();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    total += milliseconds;
    worst = std::max(worst, milliseconds);
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["step_ms"] = mean;
  state.counters["worst_step_ms"] = worst;
  state.counters["overlap_end"] = MaxOverlapOverRadius(agents);
  state.counters["fields_built"] = static_cast<double>(navigation.stats().flowFieldBuilds);
  if (backend == NavigationBackend::Horde) {
    HordeStepMilliseconds()[count] = mean;
  } else if (HordeStepMilliseconds().count(count)) {
    state.counters["x_horde"] = mean / HordeStepMilliseconds()[count];
  }
}

void BM_ChaseHorde(benchmark::State& state) {
  Chase(state, NavigationBackend::Horde);
}
void BM_ChaseDetourCrowd(benchmark::State& state) {
  Chase(state, NavigationBackend::DetourCrowd);
}

// Horde first: the crowd runs report their ratio to it.
BENCHMARK(BM_ChaseHorde)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaseDetourCrowd)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);

// Re-centring the arena is a full rebuild: the Recast build, the horde's walk grid, and every
// agent put back on the new mesh.
void BM_RecentreArena(benchmark::State& state) {
  const bool withObstacles = state.range(0) != 0;
  const int agentCount = static_cast<int>(state.range(1));
  engine::Engine engine;
  engine::NavigationSystem& navigation = engine::Navigation();
  navigation.BuildNavMesh(Arena(withObstacles));
  for (int i = 0; i < agentCount; ++i) {
    auto& object = engine::CreateObject("enemy");
    object.transform().SetPosition(
        {engine::Random::Range(-40.0f, 40.0f), 0.0f, engine::Random::Range(-40.0f, 40.0f)});
    object.AddComponent<NavigationAgent>();
  }
  float x = 0.0f;
  for (auto _ : state) {
    x += 1.0f;
    navigation.Recentre({x, 0.0f});
  }
  state.counters["recast_ms"] = navigation.stats().lastNavMeshBuildMilliseconds;
}
BENCHMARK(BM_RecentreArena)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1000})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond);

// One flow field over the whole 200 x 200 arena (1 m cells) towards a point among the
// obstacles; the horde's own fields only cover the area its agents are in.
void BM_BuildFlowField(benchmark::State& state) {
  engine::NavMesh mesh;
  mesh.Build(Arena(true));
  engine::WalkGrid grid;
  grid.Build(mesh);
  engine::FlowField::Scratch scratch;
  const engine::CellWindow everywhere{0, 0, grid.width() - 1, grid.depth() - 1};
  int cell = grid.CellOf(0.0f, 0.0f);
  for (auto _ : state) {
    engine::FlowField field(grid, cell, everywhere, scratch);
    benchmark::DoNotOptimize(field.Code(0));
    cell = cell + 1 == grid.cellCount() ? 0 : cell + 1;
  }
}
BENCHMARK(BM_BuildFlowField)->Unit(benchmark::kMicrosecond);

}  // namespace
