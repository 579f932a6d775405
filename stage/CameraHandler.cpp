/*
 * Writes field of view, offset and noise to the camera rig and checks that the rig exists before
 * each access. Shake and the routine it starts both go through SetNoise, so the player's
 * screen-shake setting is applied when a shake begins and again when it ends.
 */
#include "stage/CameraHandler.h"

#include "foundations/AsyncOperands/AsyncVirtual.h"
#include "persistence/PlayerSettings.h"

CameraHandler* CameraHandler::instance = nullptr;

void CameraHandler::OnCreated() {
  instance = this;
  // Without a rig startFOV keeps the value it already had, and SetFOV returns an empty handle.
  if (virtualCamera) startFOV = virtualCamera->fieldOfView;
}

void CameraHandler::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

engine::RoutineHandle CameraHandler::SetFOV(std::optional<float> fov) {
  if (!virtualCamera) return {};
  const float from = virtualCamera->fieldOfView;
  const float to = fov.value_or(startFOV);
  return AsyncOperands::AsyncVirtual::Float(from, to, kFovSeconds,
                                            [rig = virtualCamera](float value) {
                                              if (rig) rig->fieldOfView = value;
                                            });
}

void CameraHandler::SetTransposerOffset(glm::vec3 offset) {
  if (virtualCamera) virtualCamera->followOffset = offset;
}

glm::vec3 CameraHandler::GetTransposerOffset() const {
  return virtualCamera ? virtualCamera->followOffset : glm::vec3(0.0f);
}

void CameraHandler::SetNoise(float amplitude, float frequency) {
  if (!virtualCamera) return;
  // A player who turned screen shake off gets a steady camera, resting noise included.
  if (!PlayerSettings::GetScreenShake()) amplitude = 0.0f;
  virtualCamera->noise.amplitudeGain = amplitude;
  virtualCamera->noise.frequencyGain = frequency;
}

void CameraHandler::Shake(float duration, float amplitude, float frequency) {
  // Has to come first: the older routine would otherwise reset the noise in the middle of the new
  // shake.
  StopRoutine(shakeEnum);
  SetNoise(amplitude, frequency);
  shakeEnum = StartRoutine(ShakeEnum(duration));
}

engine::Routine CameraHandler::ShakeEnum(float duration) {
  co_await engine::WaitSeconds{duration};
  // Read after the wait, so a game that ends during the shake leaves the camera still.
  if (isPlaying) {
    SetNoise(inGameShakeAmplitude, inGameShakeFrequency);
  } else {
    SetNoise(0, 0);
  }
}
