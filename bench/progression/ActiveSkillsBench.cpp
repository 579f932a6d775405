// All nine active skills at their top level in a horde of 1,000 or 2,000 units that walk at the
// player: the player, its pickups, the skill manager and the game camera built as in a stage,
// every active skill taken as picks would take it, and units that die armed again on a ring
// 14-32 away, so the horde keeps its size. After 5 s of gathering, 300 frames of exactly one fixed step (0.02 s)
// each are timed. The skills' routines run in the frame, after the fixed step, so both are given:
//   step_ms     one fixed step: every component's fixed-step hook (units, player, punch
//               search) and the navigation and physics services
//   frame_ms    the whole headless frame around it: the step, the skills' volleys, flights,
//               spins and pulses, the effects and the units' deaths and re-arming
//   p99_frame_ms, worst_frame_ms  the slow end of frame_ms
//   median_frame_ms, median_frame_cpu_ms  the middle frame, by the clock and by the thread's
//               own CPU time (which a busy machine's other work does not inflate)
//   kills_per_s units killed per second of game time (skills and punches)
//   alive       units alive at the end
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <exception>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "bench/support/BenchCamera.h"
#include "content/enemies/EnemiesBuilder.h"
#include "content/enemies/EnemyData.h"
#include "content/player/PlayerBuilder.h"
#include "content/progression/BuildProgression.h"
#include "content/stage/StageContext.h"
#include "enemies/EnemyBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"
#include "stage/GameManager.h"
#include "stage/InGameUI.h"

namespace {

using Clock = std::chrono::steady_clock;
using Enemy::EnemyBehaviour;

constexpr int kGatherFrames = 250;
constexpr int kTimedFrames = 300;
constexpr double kStep = 0.02;

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct StepClock {
  Clock::time_point start;
  std::vector<double> steps;
};

StepClock& Steps() {
  static StepClock clock;
  return clock;
}

// Made first, so its hook opens every fixed step.
class SkillBenchStepStart : public engine::Component {
 protected:
  void OnFixedStep() override { Steps().start = Clock::now(); }
};

// Runs after every other service's fixed step.
class SkillBenchStepEnd : public engine::EngineService {
 public:
  int order() const override { return INT_MAX; }
  void FixedStep() override { Steps().steps.push_back(Milliseconds(Steps().start, Clock::now())); }
};

// Keeps the horde at its size; the player stands and fights.
class SkillBenchHorde : public engine::Component {
 public:
  std::vector<EnemyBehaviour*> units;
  long long kills = 0;

  void Arm(EnemyBehaviour& unit) const {
    const glm::vec3 player = MovementHandler::instance->PlayerPosition();
    const float around = engine::Random::Range(0.0f, glm::two_pi<float>());
    const float distance = engine::Random::Range(14.0f, 32.0f);
    unit.transform().SetPosition(player +
                                 glm::vec3(std::cos(around), 0.0f, std::sin(around)) * distance);
    unit.SetEnemy(3.0f, 0.0f, 0.0f, 4.0f);
  }

 protected:
  void OnFrame() override {
    for (EnemyBehaviour* unit : units) {
      if (!unit->IsDead()) continue;
      ++kills;
      Arm(*unit);
    }
  }
};

void BuildSkillsHordeScene() {
  engine::CreateObject("step timer").AddComponent<SkillBenchStepStart>();
  engine::SceneObject& canvas = engine::CreateUiElement("canvas").sceneObject();
  canvas.AddComponent<InGameUI>().levelCountOfGame = 10;
  content::StageContext stage;
  stage.canvas = &canvas.AddComponent<engine::Canvas>();
  engine::CreateObject("game manager").AddComponent<GameManager>().enemyHPMultiplierByLevel = {1};
  content::BuildPlayer(stage);
  content::BuildProgression(stage);
  engine::CreateObject("horde").AddComponent<SkillBenchHorde>();
  bench::AddStageCamera();
}

bool TakeEveryActiveSkillAtItsTop() {
  auto* handler = Skills::SkillsHandler::instance;
  if (!handler || !handler->skillsDB) return false;
  int taken = 0;
  for (const auto& unit : handler->skillsDB->skills) {
    if (!unit.skill || !unit.skill->isActiveSkill) continue;
    handler->TakeSkillNow(unit.skill.get(), unit.skill->maxLevel());
    ++taken;
  }
  return taken == 9;
}

void ActiveSkillsHorde(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  auto store = engine::KeyValueStore::InMemory();
  SaveLoadManager::UseStore(store.get());
  engine.AddService(std::make_unique<SkillBenchStepEnd>());
  engine.scenes().Register(1, "skills horde", BuildSkillsHordeScene);
  engine.scenes().LoadNow(1);
  engine.RunFrame(kStep);
  InGameUI::instance->StartLevel();
  // A level-up would pause the run for the skill offer; the player must not fall either.
  if (XPHandler::instance) XPHandler::instance->neededXPs = {1e9f};
  if (!TakeEveryActiveSkillAtItsTop()) {
    state.SkipWithError("the nine active skills are not all in the skill table");
    SaveLoadManager::UseStore(nullptr);
    return;
  }
  auto* horde = engine::CurrentWorld().FindComponent<SkillBenchHorde>();
  const auto kinds = content::MakeEnemyTemplates(content::LoadEnemyDocument());
  for (int i = 0; i < count; ++i) {
    EnemyBehaviour* unit = kinds[static_cast<std::size_t>(i) % kinds.size()].Instantiate();
    horde->units.push_back(unit);
    horde->Arm(*unit);
  }
  for (int i = 0; i < kGatherFrames; ++i) engine.RunFrame(kStep);
  std::vector<double> frames;
  std::vector<double> cpuFrames;
  long long killsBefore = horde->kills;
  for (auto _ : state) {
    Steps().steps.clear();
    frames.clear();
    cpuFrames.clear();
    killsBefore = horde->kills;
    for (int i = 0; i < kTimedFrames; ++i) {
      if (PlayerBehaviour::instance) PlayerBehaviour::instance->ResetHP();
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuMilliseconds();
      engine.RunFrame(kStep);
      frames.push_back(Milliseconds(start, Clock::now()));
      cpuFrames.push_back(ThreadCpuMilliseconds() - cpuStart);
    }
  }
  auto mean = [](const std::vector<double>& values) {
    double total = 0;
    for (double value : values) total += value;
    return values.empty() ? 0.0 : total / static_cast<double>(values.size());
  };
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["step_ms"] = mean(Steps().steps);
  state.counters["frame_ms"] = mean(frames);
  state.counters["median_frame_ms"] = Median(frames);
  state.counters["median_frame_cpu_ms"] = Median(cpuFrames);
  state.counters["p99_frame_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
  state.counters["worst_frame_ms"] = sorted.empty() ? 0 : sorted.back();
  state.counters["kills_per_s"] =
      static_cast<double>(horde->kills - killsBefore) / (kTimedFrames * kStep);
  state.counters["alive"] = EnemyBehaviour::AliveEnemyCount;
  SaveLoadManager::UseStore(nullptr);
  EnemyBehaviour::AliveEnemyCount = 0;
}

BENCHMARK(ActiveSkillsHorde)
    ->ArgName("alive")
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
