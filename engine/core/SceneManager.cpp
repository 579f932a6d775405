/*
 * Keeps scene builders in a table and swaps one scene for another. A requested load is only noted
 * in pending_; ProcessPendingLoad later passes it to LoadNow, which destroys the old scene's
 * objects and runs the new builder. The two callbacks bracket that swap.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(int index, std::string name, Build build) {
  scenes_[index] = Scene{std::move(name), std::move(build)};
}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
  for (const auto& [index, scene] : scenes_) {
    if (scene.name == name) return index;
  }
  return std::nullopt;
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [index, scene] : scenes_) names.push_back(scene.name);
  return names;
}

const std::string& SceneManager::activeSceneName() const {
  static const std::string none;
  auto found = scenes_.find(activeIndex_);
  return found == scenes_.end() ? none : found->second.name;
}

bool SceneManager::LoadScene(int index) {
  if (!Has(index)) {
    Log::Error("scene " + std::to_string(index) + " does not exist; staying in scene " +
               std::to_string(activeIndex_));
    return false;
  }
  pending_ = index;
  return true;
}

void SceneManager::LoadNow(int index) {
  // Cleared before anything else runs, so a load requested by a callback or the builder stays
  // pending for the next ProcessPendingLoad.
  pending_.reset();
  auto found = scenes_.find(index);
  if (found == scenes_.end()) {
    Log::Error("scene " + std::to_string(index) + " does not exist");
    return;
  }
  if (beforeLoad) beforeLoad();
  World& world = CurrentWorld();
  world.DestroySceneObjects();
  // Set before the builder runs, so code there already sees the new index.
  activeIndex_ = index;
  {
    World::ConstructionScope scope(world);
    if (found->second.build) found->second.build();
  }
  ++loadsDone_;
  if (afterLoad) afterLoad();
}

void SceneManager::ProcessPendingLoad() {
  if (pending_) LoadNow(*pending_);
}

}  // namespace engine
