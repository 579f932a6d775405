#pragma once
// A perspective camera looking along its transform's +z (x right, y up), with conversions
// between world, viewport and screen points.
//
// Viewport points are (x, y) from (0, 0) at the bottom-left of the view to (1, 1) at the
// top-right, and z = the distance in front of the camera along its forward axis. Screen
// points are the same in pixels of the screen size (Cameras().screenSize()), origin also at
// the bottom-left. A point behind the camera has a negative z and its x, y mirrored through
// the centre; a point in the camera's own plane maps far outside the view.
//
// The camera's transform scale is ignored. The aspect follows the screen unless set.
#include <glm/glm.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Camera::main() is the first enabled camera (in enable order) with this flag set.
  bool isMainCandidate = true;

  // The main camera, or null when no candidate is enabled.
  static Camera* main();

  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // Rays start on the near plane and pass through the point; its z is ignored.
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  // For the renderer: world to camera space (+z forward), and camera space to OpenGL clip
  // space (depth -1 at the near plane to 1 at the far plane).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Camera-space point at viewport (x, y) and depth z.
  glm::vec3 ViewportToCameraSpace(const glm::vec3& viewport) const;
  float tanHalfFieldOfView() const;

  float aspectOverride_ = 0.0f;
};

}  // namespace engine
