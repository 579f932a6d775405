// The horde: 250 to 2,000 armed units of the stage's kinds walking at a player who circles the
// arena, seen by the stage's game camera, with the player's contact test after every move, its
// punch search, the gems that the punched units drop and the player's pickup of them. Units
// that die are armed again on a ring around the player, so the horde keeps its size. With stat_skills:1 the player has taken the
// punch and pickup stat skills at a middle level (faster, farther, harder punches, a wider
// pickup reach, a faster run), activated through the skill database as a pick does, so every
// read of those values runs their adapters and the punches and pickups do the extra work the
// skills give them. After 5 s of gathering, 300 frames of exactly one fixed step (0.02 s) are
// timed. Counters:
//   step_ms, worst_step_ms  one whole fixed step: every component's fixed-step hook (units,
//                           player, punch search) and the navigation and physics services
//   hooks_ms, navigation_ms, physics_ms  its parts: the hooks, the navigation service, the
//                           services after it (physics sync)
//   unit_hooks_ms           the part of hooks_ms spent in the units' components
//   frame_ms                the whole frame around it (routines, rig poses, effects; headless)
//   kills_per_s             units killed per second of game time: the punches' and, standing in
//                           for the active skills, one unit next to the player per 500 each step
//   attack_speed, attack_range, collect_range  the player's values as the skills leave them
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "bench/support/BenchCamera.h"
#include "content/enemies/EnemiesBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "content/progression/BuildProgression.h"
#include "enemies/EnemyBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerAttackHandler.h"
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

struct StepTimes {
  Clock::time_point start;
  Clock::time_point unitsStart;
  Clock::time_point hooksEnd;
  Clock::time_point navigationEnd;
  std::vector<double> milliseconds;
  double hooks = 0;
  double unitHooks = 0;
  double navigation = 0;
  double physics = 0;
};

StepTimes& Times() {
  static StepTimes times;
  return times;
}

// Made first, so its hook opens every fixed step.
class StepStart : public engine::Component {
 protected:
  void OnFixedStep() override { Times().start = Clock::now(); }
};

// Made just before the units: the hooks before it are the player's, the pickups' and the
// horde keeper's.
class UnitsStart : public engine::Component {
 protected:
  void OnFixedStep() override { Times().unitsStart = Clock::now(); }
};

// Made after the units, so its hook closes the fixed-step hooks.
class HooksEnd : public engine::Component {
 protected:
  void OnFixedStep() override { Times().hooksEnd = Clock::now(); }
};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Between the navigation and the physics services.
class NavigationEnd : public engine::EngineService {
 public:
  int order() const override {
    return (engine::service_order::kNavigation + engine::service_order::kPhysics) / 2;
  }
  void FixedStep() override { Times().navigationEnd = Clock::now(); }
};

// Runs after every other service's fixed step.
class StepEnd : public engine::EngineService {
 public:
  int order() const override { return INT_MAX; }
  void FixedStep() override {
    StepTimes& times = Times();
    const Clock::time_point now = Clock::now();
    times.milliseconds.push_back(Milliseconds(times.start, now));
    times.hooks += Milliseconds(times.start, times.hooksEnd);
    times.unitHooks += Milliseconds(times.unitsStart, times.hooksEnd);
    times.navigation += Milliseconds(times.hooksEnd, times.navigationEnd);
    times.physics += Milliseconds(times.navigationEnd, now);
  }
};

// Keeps the player circling and the horde at its size.
class HordeKeeper : public engine::Component {
 public:
  std::vector<EnemyBehaviour*> units;
  long long kills = 0;
  float angle = 0;

  void Arm(EnemyBehaviour& unit) const {
    const glm::vec3 player = MovementHandler::instance->PlayerPosition();
    const float around = engine::Random::Range(0.0f, glm::two_pi<float>());
    const float distance = engine::Random::Range(14.0f, 32.0f);
    unit.transform().SetPosition(player +
                                 glm::vec3(std::cos(around), 0.0f, std::sin(around)) * distance);
    const float reward = engine::Random::value() < 0.5f ? 1.0f : 0.0f;
    unit.SetEnemy(0.25f, reward, 0.0f, 4.0f);
  }

 protected:
  void OnFixedStep() override {
    angle += 0.3f * static_cast<float>(kStep);
    MovementHandler::instance->MovePlayer({10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)},
                                          false);
  }

  // Skills and the groups' release loops run as routines, in the frame rather than the fixed
  // step; so do the kills and the re-arming here.
  void OnFrame() override {
    // The skills' share of the killing: a few units next to the player each frame, so deaths,
    // gems and their pickup run at a steady rate besides the punches.
    int skillKills = std::max(1, static_cast<int>(units.size()) / 500);
    const glm::vec3 player = MovementHandler::instance->PlayerPosition();
    for (EnemyBehaviour* unit : units) {
      if (skillKills == 0) break;
      if (unit->IsDead() || glm::distance(unit->transform().position(), player) > 6.0f) continue;
      unit->TakeDamage(1.0f, player);
      --skillKills;
    }
    for (EnemyBehaviour* unit : units) {
      if (!unit->IsDead()) continue;
      ++kills;
      Arm(*unit);
    }
  }
};

void BuildHordeScene() {
  engine::CreateObject("step timer").AddComponent<StepStart>();
  engine::SceneObject& canvas = engine::CreateUiElement("canvas").sceneObject();
  auto& ui = canvas.AddComponent<InGameUI>();
  ui.levelCountOfGame = 10;
  content::StageContext stage;
  stage.canvas = &canvas.AddComponent<engine::Canvas>();
  engine::CreateObject("game manager").AddComponent<GameManager>().enemyHPMultiplierByLevel = {1};
  content::BuildPlayer(stage);
  try {
    content::BuildProgression(stage);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("horde bench without pickups: ") + error.what());
  }
  engine::CreateObject("horde").AddComponent<HordeKeeper>();
  bench::AddStageCamera();
}

struct StatSkillPick {
  Skills::SkillNames name;
  int level;
};

// Middle levels of the stat skills that change the punches, the pickups and the run.
constexpr StatSkillPick kStatSkills[] = {
    {Skills::SkillNames::AttackSpeed, 3}, {Skills::SkillNames::Damage, 2},
    {Skills::SkillNames::AttackRange, 3}, {Skills::SkillNames::CollectRange, 2},
    {Skills::SkillNames::SpeedBoost, 2},
};

// What a pick does once its card is taken: the first pick activates the skill and files it with
// the passive skills, each later pick raises its level.
bool TakeStatSkills() {
  auto* handler = Skills::SkillsHandler::instance;
  if (!handler || !handler->skillsDB) return false;
  for (const StatSkillPick& pick : kStatSkills) {
    Skills::Skill* skill = handler->skillsDB->GetSkill(pick.name);
    if (!skill) return false;
    skill->Activate();
    handler->passiveSkills.push_back(skill);
    for (int level = 1; level < std::min(pick.level, skill->maxLevel()); ++level) skill->LevelUp();
  }
  return true;
}

void Horde(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool withStatSkills = state.range(1) != 0;
  engine::Engine engine;
  auto store = engine::KeyValueStore::InMemory();
  SaveLoadManager::UseStore(store.get());
  engine.AddService(std::make_unique<NavigationEnd>());
  engine.AddService(std::make_unique<StepEnd>());
  engine.scenes().Register(1, "horde", BuildHordeScene);
  engine.scenes().LoadNow(1);
  engine.RunFrame(kStep);
  InGameUI::instance->StartLevel();
  // A level-up would pause the run for the skill offer.
  if (XPHandler::instance) XPHandler::instance->neededXPs = {1e9f};
  if (withStatSkills && !TakeStatSkills()) {
    state.SkipWithError("the skill database or a stat skill is missing");
    SaveLoadManager::UseStore(nullptr);
    return;
  }

  auto* keeper = engine::CurrentWorld().FindComponent<HordeKeeper>();
  engine::CreateObject("units start").AddComponent<UnitsStart>();
  const auto kinds = content::MakeEnemyTemplates(content::LoadEnemyDocument());
  for (int i = 0; i < count; ++i) {
    EnemyBehaviour* unit = kinds[static_cast<size_t>(i % 3)].Instantiate();
    keeper->units.push_back(unit);
    keeper->Arm(*unit);
  }
  engine::CreateObject("hooks end").AddComponent<HooksEnd>();
  for (int i = 0; i < kGatherFrames; ++i) engine.RunFrame(kStep);
  double frameMilliseconds = 0;
  long long killsBefore = keeper->kills;
  for (auto _ : state) {
    Times() = {};
    killsBefore = keeper->kills;
    const auto start = Clock::now();
    for (int i = 0; i < kTimedFrames; ++i) engine.RunFrame(kStep);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    frameMilliseconds = elapsed.count() / kTimedFrames;
  }
  const std::vector<double>& steps = Times().milliseconds;
  double total = 0;
  for (double step : steps) total += step;
  state.counters["step_ms"] = steps.empty() ? 0 : total / static_cast<double>(steps.size());
  state.counters["worst_step_ms"] =
      steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
  state.counters["frame_ms"] = frameMilliseconds;
  const double stepCount = steps.empty() ? 1.0 : static_cast<double>(steps.size());
  state.counters["hooks_ms"] = Times().hooks / stepCount;
  state.counters["unit_hooks_ms"] = Times().unitHooks / stepCount;
  state.counters["navigation_ms"] = Times().navigation / stepCount;
  state.counters["physics_ms"] = Times().physics / stepCount;
  state.counters["kills_per_s"] =
      static_cast<double>(keeper->kills - killsBefore) / (kTimedFrames * kStep);
  state.counters["alive"] = EnemyBehaviour::AliveEnemyCount;
  state.counters["time_scale"] = engine::Time().timeScale();
  if (auto* punch = PlayerAttackHandler::instance) {
    state.counters["attack_speed"] = punch->attackSpeed.Get();
    state.counters["attack_range"] = punch->attackRange.Get();
  }
  if (auto* body = PlayerBehaviour::instance) {
    state.counters["collect_range"] = body->collectableSense.Get();
  }
  SaveLoadManager::UseStore(nullptr);
  EnemyBehaviour::AliveEnemyCount = 0;
}

BENCHMARK(Horde)
    ->ArgNames({"alive", "stat_skills"})
    ->ArgsProduct({{250, 500, 1000, 2000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
