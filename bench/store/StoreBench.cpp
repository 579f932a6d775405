// The save store's costs: what a set costs the calling thread (goal < 5 us), what one commit
// costs the writer (median goal < 0.3 ms), and 1,000 sets until all are committed (goal
// < 0.5 s). The file lives under $TMPDIR (or /tmp): point TMPDIR at a real disk, since a tmpfs
// folder flatters the commit figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = fs::temp_directory_path() / "fistfall-store-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i));
  return keys;
}

void ReportWriterMedian(benchmark::State& state, const engine::KeyValueStore& store) {
  const auto median = store.WriterStats().medianCommit;
  state.counters["writer_commit_median_us"] =
      std::chrono::duration<double, std::micro>(median).count();
}

// A fixed count keeps the queue (and the drain after the timed loop) bounded: the caller is far
// faster than the disk.
void BM_SetCostToTheCaller(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::OpenSaveStore(folder.Path());
  if (!store->IsPersistent()) state.SkipWithError("no persistent store");
  const std::vector<std::string> keys = Keys(1000);
  int32_t i = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
    ++i;
  }
  store->Flush();
  ReportWriterMedian(state, *store);
}
BENCHMARK(BM_SetCostToTheCaller)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// One set and the wait for its commit: the writer's commit plus the hand-over between threads.
// The counter is the commit alone, timed inside the writer.
void BM_SetUntilCommitted(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::OpenSaveStore(folder.Path());
  if (!store->IsPersistent()) state.SkipWithError("no persistent store");
  const std::vector<std::string> keys = Keys(1000);
  int32_t i = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
    store->Flush();
    ++i;
  }
  ReportWriterMedian(state, *store);
}
BENCHMARK(BM_SetUntilCommitted)->Unit(benchmark::kMicrosecond);

void BM_ThousandSetsUntilAllCommitted(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::OpenSaveStore(folder.Path());
  if (!store->IsPersistent()) state.SkipWithError("no persistent store");
  const std::vector<std::string> keys = Keys(1000);
  int32_t round = 0;
  for (auto _ : state) {
    for (const std::string& key : keys) store->SetInt(key, round);
    store->Flush();
    ++round;
  }
  ReportWriterMedian(state, *store);
}
BENCHMARK(BM_ThousandSetsUntilAllCommitted)->Unit(benchmark::kMillisecond);

}  // namespace
