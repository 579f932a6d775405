// Frame cost of resuming many live routines that each wait one frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Owner : public engine::Component {};

// Never returns, so a routine lives until something stops it. It keeps the raw pointer across each
// wait, so the counter must outlive the last resume.
engine::Routine TickForever(long long* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame();
  }
}

void BM_ResumeRoutinesWaitingOneFrame(benchmark::State& state) {
  const int routineCount = static_cast<int>(state.range(0));
  engine::Engine engine;
  long long ticks = 0;
  const int ownerCount = 100;
  for (int o = 0; o < ownerCount; ++o) {
    auto& owner = engine::CreateObject("owner").AddComponent<Owner>();
    // Integer division: 10000 routines over 100 owners gives 100 each, and a count below 100 would
    // start none.
    for (int r = 0; r < routineCount / ownerCount; ++r) owner.StartRoutine(TickForever(&ticks));
  }
  // One untimed frame keeps first-frame work out of the measurement.
  engine.RunFrame(1.0 / 60);
  for (auto _ : state) engine.RunFrame(1.0 / 60);
  state.counters["routines"] = engine.routines().LiveCount();
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_ResumeRoutinesWaitingOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StartAndFinishRoutine(benchmark::State& state) {
  engine::Engine engine;
  auto& owner = engine::CreateObject("owner").AddComponent<Owner>();
  long long ticks = 0;
  for (auto _ : state) {
    // Without Stop, each iteration would leave another endless routine live.
    owner.StartRoutine(TickForever(&ticks)).Stop();
  }
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_StartAndFinishRoutine)->Unit(benchmark::kNanosecond);

}  // namespace
