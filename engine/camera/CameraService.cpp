/*
 * Keeps the screen size, picks the main camera and the live rig from the enabled ones, and lets
 * that rig drive that camera once per Render.
 */
#include "engine/camera/CameraService.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"

namespace engine {

void CameraService::SetScreenSize(const glm::ivec2& pixels) {
  screenSize_ = glm::max(pixels, glm::ivec2(1));
}

Camera* CameraService::main() const {
  return cameras_.FindFirst([](const Camera& camera) { return camera.isMainCandidate; });
}

CameraRig* CameraService::liveRig() const {
  CameraRig* live = nullptr;
  rigs_.Scan([&live](CameraRig& rig) {
    // Scanning in enable order with >= lets the later rig win a tie: priorities 10, 10, 5 pick the
    // second.
    if (!live || rig.priority >= live->priority) live = &rig;
  });
  return live;
}

void CameraService::Render() {
  const float deltaTime = Time().deltaTime();
  rigs_.ForEach([deltaTime](CameraRig& rig) { rig.UpdateRig(deltaTime); });
  CameraRig* live = liveRig();
  Camera* camera = main();
  if (live && camera) live->Drive(*camera);
}

CameraService& Cameras() {
  return Engine::Current().ServiceOrAdd<CameraService>();
}

}  // namespace engine
