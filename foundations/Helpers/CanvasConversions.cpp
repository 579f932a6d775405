/*
 * Converts points between canvas units and the camera's viewport, using the viewport as the common
 * step: world and screen points go through the camera first and then onto the canvas, and the way
 * back to the world turns a canvas point into a camera ray.
 */
#include "foundations/Helpers/CanvasConversions.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarn::Helpers {
namespace {

const engine::Camera* CameraOrMain(const engine::Camera* cam) {
  if (cam) return cam;
  if (const engine::Camera* main = engine::Camera::main()) return main;
  // A function-level static, so the warning appears once per process, whichever conversion hits it
  // first.
  static bool reported = false;
  if (!reported) {
    reported = true;
    engine::Log::Warning("canvas conversion without a camera and no main camera: using the origin");
  }
  return nullptr;
}

}  // namespace

glm::vec3 ViewPortToCanvasPoint(glm::vec3 viewPoint, const engine::Canvas& canvas) {
  const glm::vec2 size = canvas.size();
  // On a canvas 800 wide, viewport x 0.75 gives 200 and 0.5 gives the centre, 0. The incoming z is
  // dropped.
  return {(2 * viewPoint.x - 1) * size.x / 2, (2 * viewPoint.y - 1) * size.y / 2, 0};
}

glm::vec3 CanvasToViewPort(glm::vec3 canvasPoint, const engine::Canvas& canvas) {
  const glm::vec2 size = canvas.size();
  // Inverse of the above: 200 on a width of 800 gives 0.75. Both canvas dimensions must be
  // non-zero, as they are divisors.
  return {(canvasPoint.x / (size.x / 2) + 1) / 2, (canvasPoint.y / (size.y / 2) + 1) / 2, 0};
}

glm::vec3 WorldToCanvasPoint(glm::vec3 worldPos, const engine::Canvas& canvas,
                             const engine::Camera* cam) {
  const engine::Camera* camera = CameraOrMain(cam);
  if (!camera) return glm::vec3(0.0f);
  return ViewPortToCanvasPoint(camera->WorldToViewportPoint(worldPos), canvas);
}

glm::vec3 ScreenToCanvasPoint(glm::vec3 screenPos, const engine::Canvas& canvas,
                              const engine::Camera* cam) {
  const engine::Camera* camera = CameraOrMain(cam);
  if (!camera) return glm::vec3(0.0f);
  return ViewPortToCanvasPoint(camera->ScreenToViewportPoint(screenPos), canvas);
}

glm::vec3 CanvasToWorldPoint(glm::vec3 canvasPos, float zDepth, const engine::Canvas& canvas,
                             const engine::Camera* cam) {
  const engine::Camera* camera = CameraOrMain(cam);
  if (!camera) return glm::vec3(0.0f);
  const engine::Ray ray = camera->ViewportPointToRay(CanvasToViewPort(canvasPos, canvas));
  // Camera z -10 and zDepth 5 give 15, which is then measured along the ray.
  const float distance = std::abs(camera->transform().position().z - zDepth);
  return ray.GetPoint(distance);
}

}  // namespace Tarn::Helpers
