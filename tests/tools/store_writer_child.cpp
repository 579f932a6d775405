// Writes "k0", "k1", ... = 0, 1, ... into the save store of the given folder as fast as it can,
// until it is killed. After every 50th set it flushes and prints that set's index: everything up
// to a printed index is committed. A parent kills it mid-run to check what a killed game leaves.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/store/KeyValueStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_writer_child DATA_FOLDER\n");
    return 2;
  }
  auto store = engine::OpenSaveStore(argv[1]);
  if (!store->IsPersistent()) return 3;

  // Never outlive a parent that forgot us.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
    std::string key = "k";
    key += std::to_string(i);
    store->SetInt(key, i);
    if (i % 50 == 49) {
      store->Flush();
      std::printf("%d\n", i);
      std::fflush(stdout);
    }
  }
  return 4;
}
