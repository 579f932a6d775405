#pragma once
// The game's scenes: index 0 boots, the stage scenes follow.
namespace engine {
class SceneManager;
}

namespace content {

constexpr int kBootSceneIndex = 0;

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
