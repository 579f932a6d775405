/*
 * Converts points between world, viewport and screen space for a perspective camera and builds its
 * view and projection matrices. World and viewport points meet in camera space, reached through
 * the transform's position and rotation; the screen versions go through the viewport ones and
 * scale by the camera service's screen size. Enabling registers the camera with that service,
 * which is where main() looks for it.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Keeps the perspective divide finite for points in the camera's own plane.
constexpr float kMinimumDepth = 1e-6f;

}  // namespace

Camera* Camera::main() {
  return Cameras().main();
}

void Camera::OnEnabled() {
  Cameras().Register(*this);
}

void Camera::OnDisabled() {
  // Looks the service up instead of calling Cameras(), which would add a new one when none exists.
  if (auto* service = Engine::Current().FindService<CameraService>()) service->Unregister(*this);
}

int Camera::pixelWidth() const {
  return Cameras().screenSize().x;
}

int Camera::pixelHeight() const {
  return Cameras().screenSize().y;
}

float Camera::aspect() const {
  // Zero or a negative override means the aspect follows the screen: 540 x 960 gives 0.5625.
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  const glm::ivec2 screen = Cameras().screenSize();
  return screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
}

float Camera::tanHalfFieldOfView() const {
  return std::tan(glm::radians(fieldOfView) * 0.5f);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform().position()) *
                                  glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float depth = local.z;
  // Only the divisor is kept away from zero. Its sign survives, so points behind the camera stay
  // mirrored, and the returned z is the true depth.
  if (std::abs(depth) < kMinimumDepth) depth = depth < 0.0f ? -kMinimumDepth : kMinimumDepth;
  const float tanHalf = tanHalfFieldOfView();
  const float ndcX = local.x / (depth * tanHalf * aspect());
  // At 60 degrees tanHalf is about 0.577, so a point 5.77 up at depth 10 gives ndcY 1, the top
  // edge, and viewport y 1.
  const float ndcY = local.y / (depth * tanHalf);
  return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToCameraSpace(const glm::vec3& viewport) const {
  const float tanHalf = tanHalfFieldOfView();
  const float depth = viewport.z;
  // Undoes the divide of WorldToViewportPoint, so x and y grow with depth; at depth 0 every
  // viewport point collapses onto the camera's position.
  return {(2.0f * viewport.x - 1.0f) * tanHalf * aspect() * depth,
          (2.0f * viewport.y - 1.0f) * tanHalf * depth, depth};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  return transform().position() + transform().rotation() * ViewportToCameraSpace(viewport);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const float width = static_cast<float>(std::max(1, pixelWidth()));
  const float height = static_cast<float>(std::max(1, pixelHeight()));
  return {screen.x / width, screen.y / height, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()),
          viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  const glm::vec3 throughUnitDepth = ViewportToCameraSpace({viewport.x, viewport.y, 1.0f});
  const glm::quat rotation = transform().rotation();
  // Scaling the unit-depth point before normalizing puts the origin at depth nearClipPlane;
  // scaling the normalized direction would leave off-centre rays short of the plane.
  return {transform().position() + rotation * (throughUnitDepth * nearClipPlane),
          rotation * glm::normalize(throughUnitDepth)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
