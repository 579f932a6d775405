// Real stage 1 frames at 250, 1,000 and 2,000 alive: the stage scene with its props, the
// player, enemies of the stage's kinds walking in from a ring around the player, and a steady
// rate of kills, so gems, damage numbers and hit effects are on screen too. The bot taps to
// start; the player then stands (its health topped up), so the view holds the crowd. Dead units
// are armed again on the ring, so the count stays. After 3 s of fighting, 120 frames are
// measured. No GL: the draw calls are the ones the renderer makes for what the frame builder
// gathers (SceneDrawCalls), plus one per user-interface batch.
// Counters:
//   draws_max, draws_median  draw calls per frame
//   opaque_batches, transparent_draws, ui_draws  their parts, in the frame with the most draws
//   instances             opaque and transparent mesh copies in that frame
//   frame_ms, worst_frame_ms  one whole frame: the engine's (simulation, routines, animation,
//                         effects) plus building the frame for the renderer, median and worst
//   build_ms              the frame building alone, median
//   mesh_renderers, culled  the enabled mesh renderers, and the parts of models out of view
//                         (skipped with their model) and of single meshes out of view
//   groups, ungrouped     the models tested as a whole, and the mesh renderers tested alone
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/AutoplayBot.h"
#include "content/Scenes.h"
#include "content/enemies/EnemiesBuilder.h"
#include "enemies/EnemyBehaviour.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/effects/EffectsService.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderScene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UserInterface.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/XPHandler.h"
#include "stage/InGameUI.h"

namespace {

using Clock = std::chrono::steady_clock;
using Enemy::EnemyBehaviour;

constexpr int kWarmFrames = 180;
constexpr int kMeasuredFrames = 120;
constexpr long long kMaxFramesToStart = 600;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void KeepPlayerAlive() {
  if (PlayerBehaviour* body = PlayerBehaviour::instance; body && !body->IsDead()) {
    body->currentHP = body->maxHP.Get();
  }
}

void Arm(EnemyBehaviour& unit) {
  const glm::vec3 player = MovementHandler::instance->PlayerPosition();
  const float around = engine::Random::Range(0.0f, glm::two_pi<float>());
  const float distance = engine::Random::Range(5.0f, 18.0f);
  unit.transform().SetPosition(player +
                               glm::vec3(std::cos(around), 0.0f, std::sin(around)) * distance);
  unit.SetEnemy(0.25f, 1.0f, 0.0f, 3.0f);
}

// A few units next to the player die each frame besides the punches' victims, and every dead
// unit comes back on the ring. Finding them walks every unit, which is the benchmark's own
// bookkeeping, so it is done outside the timed part; the kills and the re-arming are timed.
struct FightMoves {
  std::vector<EnemyBehaviour*> victims;
  std::vector<EnemyBehaviour*> dead;
};

FightMoves ChooseFightMoves(const std::vector<EnemyBehaviour*>& units) {
  const glm::vec3 player = MovementHandler::instance->PlayerPosition();
  FightMoves moves;
  const auto kills = static_cast<std::size_t>(std::max(1, static_cast<int>(units.size()) / 250));
  for (EnemyBehaviour* unit : units) {
    if (unit->IsDead()) {
      moves.dead.push_back(unit);
    } else if (moves.victims.size() < kills &&
               glm::distance(unit->transform().position(), player) <= 5.0f) {
      moves.victims.push_back(unit);
    }
  }
  return moves;
}

void KeepTheFightGoing(const FightMoves& moves) {
  const glm::vec3 player = MovementHandler::instance->PlayerPosition();
  for (EnemyBehaviour* unit : moves.victims) {
    unit->TakeDamage(1.0f, player);
    if (unit->IsDead()) Arm(*unit);
  }
  for (EnemyBehaviour* unit : moves.dead) Arm(*unit);
}

int UiDraws() {
  auto* ui = engine::Engine::Current().FindService<engine::UserInterfaceService>();
  if (!ui) return 0;
  int draws = 0;
  for (const engine::UiDrawList& list : ui->drawLists()) {
    if (list.vertices.empty()) continue;
    for (const engine::UiDrawBatch& batch : list.batches) draws += batch.indexCount > 0 ? 1 : 0;
  }
  return draws;
}

struct BuiltFrameCounts {
  const engine::BuiltFrame& frame;
  int ui;
  double total() const { return engine::SceneDrawCalls(frame) + ui; }
};

void StageFrameBatches(benchmark::State& state) {
  const int alive = static_cast<int>(state.range(0));
  auto store = engine::KeyValueStore::InMemory();
  SaveLoadManager::UseStore(store.get());
  EnemyBehaviour::AliveEnemyCount = 0;
  engine::Engine engine(engine::EngineOptions{.seed = 5});
  content::RegisterScenes(engine.scenes());
  engine.scenes().LoadNow(1);
  app::AutoplayBot bot;
  for (long long i = 0; i < kMaxFramesToStart && !InGameUI::instance->levelStarted; ++i) {
    bot.BeforeFrame();
    engine.RunFrame(engine.virtualFrameTime());
  }
  if (!InGameUI::instance->levelStarted) {
    state.SkipWithError("the bot did not start the stage");
    SaveLoadManager::UseStore(nullptr);
    return;
  }
  // A level-up would stop the fight for the skill offer.
  if (XPHandler::instance) XPHandler::instance->neededXPs = {1e9f};

  const auto kinds = content::MakeEnemyTemplates(content::LoadEnemyDocument());
  std::vector<EnemyBehaviour*> units;
  for (int i = 0; EnemyBehaviour::AliveEnemyCount < alive; ++i) {
    EnemyBehaviour* unit = kinds[static_cast<std::size_t>(i) % kinds.size()].Instantiate();
    units.push_back(unit);
    Arm(*unit);
  }
  const auto warmFrame = [&] {
    KeepPlayerAlive();
    engine.RunFrame(engine.virtualFrameTime());
    KeepTheFightGoing(ChooseFightMoves(units));
  };
  for (int i = 0; i < kWarmFrames; ++i) warmFrame();

  engine::FrameBuilder builder;
  std::vector<double> frameMs, buildMs, draws;
  for (auto _ : state) {
    frameMs.clear();
    buildMs.clear();
    draws.clear();
    for (int i = 0; i < kMeasuredFrames; ++i) {
      KeepPlayerAlive();
      const FightMoves moves = ChooseFightMoves(units);
      const auto start = Clock::now();
      KeepTheFightGoing(moves);
      engine.RunFrame(engine.virtualFrameTime());
      const auto buildStart = Clock::now();
      builder.Build(engine::ViewInfo::Of(*engine::Camera::main()), &engine::Effects(),
                    &engine::RenderScene());
      const auto end = Clock::now();
      frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      buildMs.push_back(std::chrono::duration<double, std::milli>(end - buildStart).count());
      const BuiltFrameCounts counts{builder.frame(), UiDraws()};
      draws.push_back(counts.total());
      if (counts.total() >= *std::max_element(draws.begin(), draws.end())) {
        state.counters["opaque_batches"] =
            static_cast<double>(builder.frame().opaque.batches().size());
        state.counters["transparent_draws"] =
            static_cast<double>(builder.frame().transparentDraws.size());
        state.counters["ui_draws"] = counts.ui;
        state.counters["instances"] =
            static_cast<double>(builder.frame().opaque.instances().size() +
                                builder.frame().transparentInstances.size());
      }
    }
  }
  state.counters["draws_max"] = *std::max_element(draws.begin(), draws.end());
  state.counters["draws_median"] = Median(draws);
  state.counters["frame_ms"] = Median(frameMs);
  state.counters["worst_frame_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
  state.counters["build_ms"] = Median(buildMs);
  state.counters["alive"] = EnemyBehaviour::AliveEnemyCount;
  state.counters["mesh_renderers"] = static_cast<double>(engine::Effects().meshRendererCount());
  state.counters["ungrouped"] =
      static_cast<double>(engine::Effects().ungroupedMeshRenderers().Count());
  state.counters["groups"] = static_cast<double>(engine::Effects().renderGroups().Count());
  state.counters["culled"] = builder.frame().culledMeshes;
  SaveLoadManager::UseStore(nullptr);
  EnemyBehaviour::AliveEnemyCount = 0;
}

BENCHMARK(StageFrameBatches)
    ->ArgName("alive")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
