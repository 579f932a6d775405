/*
 * Creates a camera whose component places itself at a fixed offset from the player each late frame
 * and turns to face them.
 */
#include "bench/support/BenchCamera.h"

#include "content/stage/StageData.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "player/MovementHandler.h"

namespace bench {
namespace {

class FollowPlayer : public engine::Component {
 public:
  glm::vec3 offset{0.0f};

 protected:
  void OnLateFrame() override {
    // With no movement handler there is no player to follow, so the camera keeps its last pose.
    if (!MovementHandler::instance) return;
    const glm::vec3 player = MovementHandler::instance->PlayerPosition();
    transform().SetPosition(player + offset);
    transform().LookAt(player);
  }
};

}  // namespace

void AddStageCamera() {
  const content::StageTuning& tuning = content::LoadStageTuning();
  engine::SceneObject& camera = engine::CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().fieldOfView = tuning.cameraFieldOfView;
  camera.AddComponent<FollowPlayer>().offset = tuning.cameraFollowOffset;
}

}  // namespace bench
