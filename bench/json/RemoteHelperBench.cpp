// A stage build asks for its groups and its boss; each request parses the whole built-in
// document again. Goal: well under a millisecond per request.
#include <benchmark/benchmark.h>

#include "engine/json/TolerantParser.h"
#include "persistence/RemoteHelper.h"

namespace {

void BM_GetEnemyGroupData(benchmark::State& state) {
  RemoteHelper helper;
  const auto level = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(helper.GetEnemyGroupData(level));
}
BENCHMARK(BM_GetEnemyGroupData)->Arg(1)->Arg(10)->Arg(11)->Unit(benchmark::kMicrosecond);

void BM_GetBossData(benchmark::State& state) {
  RemoteHelper helper;
  const auto level = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(helper.GetBossData(level));
}
BENCHMARK(BM_GetBossData)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_GetIncrementalUnit(benchmark::State& state) {
  RemoteHelper helper;
  for (auto _ : state) benchmark::DoNotOptimize(helper.GetIncrementalUnit("HP"));
}
BENCHMARK(BM_GetIncrementalUnit)->Unit(benchmark::kMicrosecond);

// The parse alone, to see how much of a request the conversion costs.
void BM_ParseTolerantEnemyGroups(benchmark::State& state) {
  const RemoteHelper helper;
  const std::string_view text = helper.GetEnemyGroupDataRemote();
  for (auto _ : state) benchmark::DoNotOptimize(engine::json::ParseTolerant(text, "bench"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseTolerantEnemyGroups)->Unit(benchmark::kMicrosecond);

// Strict parsing of the same text: the floor the tolerant reader adds its scan to.
void BM_ParseStrictEnemyGroups(benchmark::State& state) {
  const RemoteHelper helper;
  const std::string_view text = helper.GetEnemyGroupDataRemote();
  for (auto _ : state) benchmark::DoNotOptimize(engine::json::Json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseStrictEnemyGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
