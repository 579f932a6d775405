#include "app/Game.h"

#include <charconv>

#include "content/Scenes.h"
#include "content/stage/StageScene.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreService.h"
#include "persistence/SaveLoadManager.h"

namespace app {
namespace {

std::optional<int> SceneIndexFromFlag(const engine::SceneManager& scenes, const std::string& flag) {
  if (flag.empty()) return content::kBootSceneIndex;
  int index = 0;
  const auto [end, error] = std::from_chars(flag.data(), flag.data() + flag.size(), index);
  if (error == std::errc() && end == flag.data() + flag.size()) {
    if (scenes.Has(index)) return index;
    return std::nullopt;
  }
  return scenes.IndexOf(flag);
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

Game::Game(const Options& options) : options_(options) {
  engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = options.seed});
  const std::filesystem::path dataFolder = options.dataDir.empty()
                                               ? engine::DefaultDataFolder()
                                               : std::filesystem::path(options.dataDir);
  auto& store = engine_->AddService(
      std::make_unique<engine::StoreService>(engine::OpenSaveStore(dataFolder)));
  SaveLoadManager::UseStore(&store.store());
  engine::Analytics().SetFolder(dataFolder);
  content::RegisterScenes(engine_->scenes());
}

Game::~Game() {
  // The store outlives the engine's teardown hooks, then the game stops pointing at it.
  engine_.reset();
  SaveLoadManager::UseStore(nullptr);
}

bool Game::OpenFirstScene() {
  auto& scenes = engine_->scenes();
  const auto index = SceneIndexFromFlag(scenes, options_.scene);
  if (!index) {
    engine::Log::Error("--scene " + options_.scene +
                       ": no such scene (known: " + JoinedNames(scenes.Names()) + ")");
    return false;
  }
  // A stage named on the command line is the one to play: stored as the last played stage, so
  // its controller's start-up check does not send the player back to the stored one.
  if (*index >= content::kFirstStageSceneIndex &&
      *index < content::kFirstStageSceneIndex + content::StageSceneCount()) {
    SaveLoadManager::SetLastPlayedLevel(*index);
  }
  scenes.LoadNow(*index);
  return true;
}

}  // namespace app
