// A whole default stage, headless: the real stage 1 scene with the built-in tuning, on an
// in-memory save store, played by the autoplay bot through the input paths (it taps to start,
// picks a card at every offer and steers) on the virtual clock of 60 frames per game second,
// from the tap until the stage ends or kMaxGameSeconds pass. The bench tops the player's health
// up before every frame: the contact tests and hits still run, but the stage goes through its
// whole schedule of groups and the boss's arrival (at 300 s) however well the bot plays, so the
// figure does not move with the balance of the day.
// Counters:
//   game_s_per_wall_s   game seconds played per wall second: the headless speed of an
//                       autoplay run; without_bot_game_s_per_wall_s leaves the bot's own look
//                       at the scene out, which a player's run does not pay
//   speed_0_120s, speed_120_240s, speed_240_360s  the same over each 120 s of game time, as
//                       the horde grows; alive_at_120s, ... the enemies alive at their end
//   game_seconds        scaled game time played (offers stand still, so they add frames only)
//   frames, frame_ms, p99_frame_ms, worst_frame_ms  the frames and their wall time (bot and
//                       engine); bot_ms the bot's part of frame_ms
//   peak_alive, kills, damage_taken, player_level, skills  how big the fight got
//   result              1 stage completed, 0 still running at the cap, -1 failed (a blow
//                       bigger than the whole health within one frame)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/Scenes.h"
#include "enemies/EnemyBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/SaveLoadManager.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"
#include "stage/InGameUI.h"
#include "stage/RunStatistics.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStageScene = 1;
constexpr double kSegmentSeconds = 120.0;
constexpr std::size_t kSegments = 3;
constexpr double kMaxGameSeconds = kSegmentSeconds * kSegments;
// The bot needs a few frames to see the start panel and tap it.
constexpr long long kMaxFramesToStart = 600;

struct Segment {
  double gameSeconds = 0;
  double wallSeconds = 0;
  int aliveAtEnd = 0;
};

struct StageRun {
  // Bot and engine frame together.
  std::vector<double> frameMilliseconds;
  double botSeconds = 0;
  std::array<Segment, kSegments> segments{};
  double gameSeconds = 0;
  double wallSeconds = 0;
};

bool Shown(const engine::Ref<engine::SceneObject>& object) {
  return object && object->activeInHierarchy();
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                   values.end());
  return values[rank];
}

int StageResult(const InGameUI& stage) {
  if (!stage.levelFinished) return 0;
  return Shown(stage.levelCompletePanel) ? 1 : -1;
}

void KeepPlayerAlive() {
  if (PlayerBehaviour* body = PlayerBehaviour::instance; body && !body->IsDead()) {
    body->currentHP = body->maxHP.Get();
  }
}

bool TapToStart(engine::Engine& engine, app::AutoplayBot& bot) {
  for (long long i = 0; i < kMaxFramesToStart; ++i) {
    if (InGameUI::instance && InGameUI::instance->levelStarted) return true;
    bot.BeforeFrame();
    engine.RunFrame(engine.virtualFrameTime());
  }
  return InGameUI::instance && InGameUI::instance->levelStarted;
}

// The stage scene stays the same one until a finish button is pressed, and the loop ends
// before the bot can press one.
StageRun Play(engine::Engine& engine, app::AutoplayBot& bot, const InGameUI& stage) {
  StageRun run;
  const double frameTime = engine.virtualFrameTime();
  run.frameMilliseconds.reserve(static_cast<std::size_t>(kMaxGameSeconds / frameTime) * 2);
  const double startGameSeconds = engine::Time().time();
  while (!stage.levelFinished && run.gameSeconds < kMaxGameSeconds) {
    const auto frameStart = Clock::now();
    KeepPlayerAlive();
    bot.BeforeFrame();
    const auto engineStart = Clock::now();
    engine.RunFrame(frameTime);
    const std::chrono::duration<double> took = Clock::now() - frameStart;
    run.botSeconds += std::chrono::duration<double>(engineStart - frameStart).count();
    const double played = engine::Time().time() - startGameSeconds;
    Segment& segment = run.segments[std::min(
        kSegments - 1, static_cast<std::size_t>(run.gameSeconds / kSegmentSeconds))];
    segment.gameSeconds += played - run.gameSeconds;
    segment.wallSeconds += took.count();
    segment.aliveAtEnd = Enemy::EnemyBehaviour::AliveEnemyCount;
    run.frameMilliseconds.push_back(took.count() * 1000.0);
    run.wallSeconds += took.count();
    run.gameSeconds = played;
  }
  return run;
}

double Speed(double gameSeconds, double wallSeconds) {
  return wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

void ReportRun(benchmark::State& state, const StageRun& run) {
  const std::vector<double>& frames = run.frameMilliseconds;
  state.counters["game_s_per_wall_s"] = Speed(run.gameSeconds, run.wallSeconds);
  state.counters["without_bot_game_s_per_wall_s"] =
      Speed(run.gameSeconds, run.wallSeconds - run.botSeconds);
  for (std::size_t i = 0; i < kSegments; ++i) {
    const Segment& segment = run.segments[i];
    const auto from = static_cast<int>(kSegmentSeconds * static_cast<double>(i));
    const auto to = static_cast<int>(kSegmentSeconds * static_cast<double>(i + 1));
    state.counters["speed_" + std::to_string(from) + "_" + std::to_string(to) + "s"] =
        Speed(segment.gameSeconds, segment.wallSeconds);
    state.counters["alive_at_" + std::to_string(to) + "s"] = segment.aliveAtEnd;
  }
  state.counters["game_seconds"] = run.gameSeconds;
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["frame_ms"] =
      frames.empty() ? 0 : run.wallSeconds * 1000.0 / static_cast<double>(frames.size());
  state.counters["p99_frame_ms"] = Percentile(frames, 0.99);
  state.counters["worst_frame_ms"] =
      frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  state.counters["bot_ms"] =
      frames.empty() ? 0 : run.botSeconds * 1000.0 / static_cast<double>(frames.size());
}

void ReportFight(benchmark::State& state, const InGameUI& stage) {
  const RunStatistics& tally = RunStatistics::Current();
  state.counters["peak_alive"] = tally.peakAliveEnemies;
  state.counters["kills"] = static_cast<double>(tally.kills);
  state.counters["damage_taken"] = tally.damageTaken;
  if (XPHandler::instance) state.counters["player_level"] = XPHandler::instance->PlayerLevel();
  if (auto* skills = Skills::SkillsHandler::instance) {
    state.counters["skills"] =
        static_cast<double>(skills->activeSkills.size() + skills->passiveSkills.size());
  }
  state.counters["result"] = StageResult(stage);
}

void WholeDefaultStage(benchmark::State& state) {
  auto store = engine::KeyValueStore::InMemory();
  SaveLoadManager::UseStore(store.get());
  for (auto _ : state) {
    // The count is static and a stage torn down with units standing leaves them counted.
    Enemy::EnemyBehaviour::AliveEnemyCount = 0;
    engine::Engine engine(engine::EngineOptions{.seed = 11});
    content::RegisterScenes(engine.scenes());
    engine.scenes().LoadNow(kStageScene);
    app::AutoplayBot bot;
    if (!TapToStart(engine, bot)) {
      state.SkipWithError("the bot did not start the stage");
      break;
    }
    RunStatistics::Reset();
    const StageRun run = Play(engine, bot, *InGameUI::instance);
    ReportRun(state, run);
    ReportFight(state, *InGameUI::instance);
  }
  SaveLoadManager::UseStore(nullptr);
}

BENCHMARK(WholeDefaultStage)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
