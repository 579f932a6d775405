#pragma once
// The cameras and camera rigs of the scene and the screen they draw to. In its Render phase
// (service_order::kCamera: after the effects, before the renderer) the live rig drives the main
// camera; see CameraRig.h. The screen size is what the window reports (the headless runner
// keeps the portrait default); screen points are measured in it.
#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineService.h"

namespace engine {

class Camera;
class CameraRig;

class CameraService : public EngineService {
 public:
  static constexpr glm::ivec2 kDefaultScreenSize{540, 960};

  int order() const override { return service_order::kCamera; }
  void Render() override;

  glm::ivec2 screenSize() const { return screenSize_; }
  // Sizes below one pixel are taken as one.
  void SetScreenSize(const glm::ivec2& pixels);

  Camera* main() const;
  // The rig that drives the main camera, or null.
  CameraRig* liveRig() const;

  void Register(Camera& camera) { cameras_.Add(camera); }
  void Unregister(Camera& camera) { cameras_.Remove(camera); }
  void Register(CameraRig& rig) { rigs_.Add(rig); }
  void Unregister(CameraRig& rig) { rigs_.Remove(rig); }

 private:
  ComponentRegistry<Camera> cameras_;
  ComponentRegistry<CameraRig> rigs_;
  glm::ivec2 screenSize_ = kDefaultScreenSize;
};

// The current engine's camera service (added on first use).
CameraService& Cameras();

}  // namespace engine
