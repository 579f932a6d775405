// Plays stage transitions in the real stage scenes over the save store of the given folder, one
// after another, as a player pressing "next" at once after every stage would, until killed.
// After each transition it prints the number it has finished. A parent kills it at random
// moments to check that the shown stage number and the stored scene always agree.
#include <chrono>
#include <cstdio>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreService.h"
#include "persistence/SaveLoadManager.h"
#include "stage/InGameUI.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs frames until a scene load after the first `loadsBefore` has made a stage controller, or
// gives up after `limit` frames.
bool RunUntilNewStage(engine::Engine& engine, int loadsBefore, int limit) {
  for (int frame = 0; frame < limit; ++frame) {
    engine.RunFrame(kFrame);
    if (engine.scenes().loadsDone() > loadsBefore && InGameUI::instance) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stage_transition_child DATA_FOLDER\n");
    return 2;
  }
  engine::Engine engine;
  auto& service =
      engine.AddService(std::make_unique<engine::StoreService>(engine::OpenSaveStore(argv[1])));
  if (!service.store().IsPersistent()) return 3;
  SaveLoadManager::UseStore(&service.store());
  content::RegisterScenes(engine.scenes());
  engine.scenes().LoadNow(content::kBootSceneIndex);
  if (!RunUntilNewStage(engine, 0, 600)) return 4;

  // Never outlive a parent that forgot us.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int done = 1; std::chrono::steady_clock::now() < deadline; ++done) {
    const int loadsBefore = engine.scenes().loadsDone();
    InGameUI::instance->LoadNextLevel();
    if (!RunUntilNewStage(engine, loadsBefore, 600)) return 5;
    std::printf("%d\n", done);
    std::fflush(stdout);
  }
  SaveLoadManager::UseStore(nullptr);
  return 6;
}
