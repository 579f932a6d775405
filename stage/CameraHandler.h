#pragma once
// The camera controller: field of view, follow offset and shake, on the stage's virtual-camera
// rig (whose follow offset and noise are parts of the rig itself).
//
// A shake sets the rig's noise gains for its duration of game time, then returns them to the
// resting noise while the game is playing, or to stillness otherwise. A new shake replaces a
// running one.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/camera/CameraRig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CameraHandler : public engine::Component {
 public:
  static CameraHandler* instance;

  // --- set with the scene ---
  engine::Ref<engine::CameraRig> virtualCamera;
  float inGameShakeAmplitude = 0.0f;
  float inGameShakeFrequency = 0.0f;
  bool isPlaying = false;

  // The rig's field of view when the handler was created.
  float startFOV = 60.0f;
  engine::RoutineHandle shakeEnum;

  // Eases the field of view to `fov` (to startFOV without one) over 0.2 s.
  engine::RoutineHandle SetFOV(std::optional<float> fov = std::nullopt);
  void SetGamePlaying(bool value) { isPlaying = value; }
  void SetTransposerOffset(glm::vec3 offset);
  glm::vec3 GetTransposerOffset() const;
  void Shake(float duration, float amplitude, float frequency);

  static constexpr float kFovSeconds = 0.2f;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  engine::Routine ShakeEnum(float duration);
  void SetNoise(float amplitude, float frequency);
};
