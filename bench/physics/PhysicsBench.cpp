// Collider syncing and queries at horde scale, and the rigid-body step of a currency burst.
// Goal: 1,000 capsules that move every step, synced, plus 100 sphere overlaps, in under 0.5 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr int kColumns = 32;
constexpr float kSpacing = 1.5f;
constexpr float kArea = kColumns * kSpacing;

// A horde on a grid, each member circling its own spot a little every step.
struct Horde {
  std::vector<engine::Transform*> members;
  std::vector<glm::vec3> homes;
  int step = 0;

  // With a group, every member hangs below it (as a stage's units hang below their group).
  explicit Horde(int count, engine::Transform* group = nullptr) {
    for (int i = 0; i < count; ++i) {
      auto& object = engine::CreateObject("enemy", group);
      object.SetLayer(8);
      const glm::vec3 home((i % kColumns) * kSpacing, 0, (i / kColumns) * kSpacing);
      object.transform().SetPosition(home);
      auto& capsule = object.AddComponent<engine::CapsuleCollider>();
      capsule.SetRadius(0.4f);
      capsule.SetHeight(1.8f);
      capsule.SetCenter({0, 0.9f, 0});
      members.push_back(&object.transform());
      homes.push_back(home);
    }
  }

  void Move() {
    ++step;
    for (size_t i = 0; i < members.size(); ++i) {
      const float angle = 0.05f * static_cast<float>(step) + static_cast<float>(i);
      members[i]->SetPosition(homes[i] + glm::vec3(std::cos(angle), 0, std::sin(angle)) * 0.5f);
    }
  }
};

// Query points spread over the horde, the same every step.
std::vector<glm::vec3> QueryPoints(int count) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    points.emplace_back(kArea * t, 1, kArea * std::fmod(t * 7.3f, 1.0f));
  }
  return points;
}

// Timed: the sync the first query triggers, and the 100 queries; the moves are the game's.
void BM_SyncMovingCapsulesAndSphereQueries(benchmark::State& state) {
  engine::Engine engine;
  Horde horde(static_cast<int>(state.range(0)));
  engine::PhysicsWorld& physics = engine::Physics();
  const auto points = QueryPoints(100);
  std::array<engine::Collider*, 15> buffer{};
  long long found = 0;
  const auto allocationsBefore = engine::PhysicsWorld::LibraryAllocationCount();
  for (auto _ : state) {
    horde.Move();
    const auto start = std::chrono::steady_clock::now();
    for (const glm::vec3& point : points) {
      found += physics.OverlapSphere(point, 1.5f, buffer, engine::LayerBit(8));
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const auto allocations = engine::PhysicsWorld::LibraryAllocationCount() - allocationsBefore;
  state.counters["found/step"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
  state.counters["libAllocs/step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SyncMovingCapsulesAndSphereQueries)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The sync alone, for comparison with the queries.
void BM_SyncMovingCapsules(benchmark::State& state) {
  engine::Engine engine;
  Horde horde(static_cast<int>(state.range(0)));
  engine::PhysicsWorld& physics = engine::Physics();
  for (auto _ : state) {
    horde.Move();
    const auto start = std::chrono::steady_clock::now();
    physics.SyncColliders();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_SyncMovingCapsules)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One query of each kind over the horde, per query. The horde first moves for a second, as in
// play: leaves re-inserted by moves make a tighter tree than the one built at spawn.
void BM_QueryKinds(benchmark::State& state) {
  engine::Engine engine;
  Horde horde(1000);
  engine::PhysicsWorld& physics = engine::Physics();
  const auto points = QueryPoints(100);
  std::array<engine::Collider*, 100> buffer{};
  const auto kind = state.range(0);
  long long found = 0;
  size_t next = 0;
  for (int step = 0; step < 50; ++step) {
    horde.Move();
    physics.SyncColliders();
  }
  // The library grows its traversal stacks once, on the first query that needs them.
  physics.Raycast(points[0], {1, 0, 0}, 10);
  const auto allocationsBefore = engine::PhysicsWorld::LibraryAllocationCount();
  for (auto _ : state) {
    const glm::vec3& at = points[next++ % points.size()];
    switch (kind) {
      case 0:
        found += physics.OverlapSphere(at, 1.5f, buffer);
        break;
      case 1:
        found += physics.OverlapCapsule(at, at + glm::vec3(2, 0, 0), 0.5f, buffer);
        break;
      case 2:
        found += physics.OverlapBox(at, {1, 1, 1.5f}, engine::EulerToQuat({0, 30, 0}), buffer);
        break;
      case 3:
        found += physics.Raycast(at, {1, 0, 0.2f}, 10).has_value();
        break;
      default:
        found += physics.SphereCast(at, 0.5f, {1, 0, 0.2f}, 10).has_value();
        break;
    }
  }
  const auto allocations = engine::PhysicsWorld::LibraryAllocationCount() - allocationsBefore;
  static const char* const kNames[] = {"sphere", "capsule", "box", "ray", "sphere cast"};
  state.SetLabel(kNames[kind]);
  state.counters["found/query"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
  state.counters["libAllocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_QueryKinds)->DenseRange(0, 4)->Unit(benchmark::kNanosecond);

// The player's checks in one step of a walking horde, at its middle: the obstacle test of its
// move, the pickup search and the contact test, each of its own layer. Timed: the three
// queries after the horde moved. Arguments: horde size, whether the members hang below a group.
void BM_PlayerChecksInAWalkingHorde(benchmark::State& state) {
  constexpr int kObstacle = 9;
  constexpr int kPickup = 10;
  engine::Engine engine;
  auto& group = engine::CreateObject("group");
  const int count = static_cast<int>(state.range(0));
  Horde horde(count, state.range(1) != 0 ? &group.transform() : nullptr);
  engine::PhysicsWorld& physics = engine::Physics();
  const float side = std::ceil(static_cast<float>(count) / kColumns) * kSpacing;
  const glm::vec3 middle(kArea / 2, 0, side / 2);
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * 0.785f;
    auto& rock = engine::CreateObject("rock");
    rock.SetLayer(kObstacle);
    rock.transform().SetPosition(middle + glm::vec3(std::cos(angle), 0, std::sin(angle)) * 6.0f);
    rock.AddComponent<engine::BoxCollider>();
    auto& gem = engine::CreateObject("gem");
    gem.SetLayer(kPickup);
    gem.transform().SetPosition(middle + glm::vec3(std::sin(angle), 0, std::cos(angle)) * 3.0f);
    gem.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  }
  std::array<engine::Collider*, 32> buffer{};
  long long found = 0;
  for (auto _ : state) {
    horde.Move();
    const auto start = std::chrono::steady_clock::now();
    found += physics.CheckSphere(middle, 0.5f, engine::LayerBit(kObstacle));
    found += physics.OverlapSphere(middle, 4.0f, buffer, engine::LayerBit(kPickup));
    found += physics.OverlapSphere(middle, 1.2f, buffer, engine::LayerBit(8));
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["found/step"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerChecksInAWalkingHorde)
    ->ArgsProduct({{1000, 2000}, {0, 1}})
    ->ArgNames({"alive", "grouped"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A burst of 20 pieces flying and landing: one fixed step each iteration.
void BM_RigidBodyStep(benchmark::State& state) {
  engine::Engine engine;
  std::vector<engine::RigidBody*> pieces;
  for (int i = 0; i < 20; ++i) {
    auto& object = engine::CreateObject("piece");
    object.transform().SetPosition({i * 0.1f, 1, 0});
    object.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.1f, 0.3f});
    auto& body = object.AddComponent<engine::RigidBody>();
    body.AddForce({static_cast<float>(i % 5) * 20 - 40, 300, static_cast<float>(i % 3) * 30 - 30});
    body.AddTorque({0, 200, 100});
    pieces.push_back(&body);
  }
  for (auto _ : state) engine.RunFrame(1.0 / 50);
  benchmark::DoNotOptimize(pieces.front()->velocity());
}
BENCHMARK(BM_RigidBodyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
