/*
 * Projects viewport points onto the ground and tests positions against the quadrilateral they
 * form. A corner is first turned into viewport coordinates, pushed outward by the side margins for
 * the widened view, and then passed to ViewportToGround. The inside tests rebuild their four
 * corners on each call, so they follow the camera's current pose.
 */
#include "stage/FOVAreaChecker.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraService.h"
#include "foundations/Helpers/VectorExtensions.h"
#include "player/MovementHandler.h"

namespace {

// Compared with the vertical part of a ray's direction; it keeps ViewportToGround from dividing by
// zero or nearly zero.
constexpr float kLevelRay = 1e-6f;

glm::vec2 ViewportOf(FOVAreaChecker::Corner corner) {
  switch (corner) {
    case FOVAreaChecker::Corner::TopLeft:
      return {0.0f, 1.0f};
    case FOVAreaChecker::Corner::TopRight:
      return {1.0f, 1.0f};
    case FOVAreaChecker::Corner::BottomLeft:
      return {0.0f, 0.0f};
    case FOVAreaChecker::Corner::BottomRight:
      return {1.0f, 0.0f};
  }
  // Reached only by a value outside the enum, which gets the middle of the screen.
  return {0.5f, 0.5f};
}

// IsInQuad reads the corner arrays by index, so this order and its reading order must change
// together.
constexpr FOVAreaChecker::Corner kCornerOrder[] = {
    FOVAreaChecker::Corner::TopLeft, FOVAreaChecker::Corner::TopRight,
    FOVAreaChecker::Corner::BottomLeft, FOVAreaChecker::Corner::BottomRight};

}  // namespace

FOVAreaChecker* FOVAreaChecker::instance = nullptr;

void FOVAreaChecker::OnCreated() {
  instance = this;
}

void FOVAreaChecker::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

// Looked up anew on each call, so a player that appears later takes over from this component's own
// transform.
engine::Transform& FOVAreaChecker::Center() const {
  if (center) return center->transform();
  if (MovementHandler::instance && MovementHandler::instance->player) {
    return MovementHandler::instance->player->transform();
  }
  return transform();
}

glm::vec3 FOVAreaChecker::ViewportToGround(float u, float v, float height) const {
  // Without a camera the corners all fall on one point and the quadrilateral has no area.
  if (!camToCheck) return glm::vec3(0.0f, height, 0.0f);
  const engine::Ray ray = camToCheck->ViewportPointToRay({u, v, 0.0f});
  // A ray from height 10 that falls 0.5 per unit reaches height 0 after 20 units. The absolute
  // value keeps the distance forward along the ray.
  const float distance = std::abs(ray.direction.y) < kLevelRay
                             ? kFarDistance
                             : std::abs((ray.origin.y - height) / ray.direction.y);
  return ray.GetPoint(distance);
}

glm::vec3 FOVAreaChecker::GetFovCorner(Corner corner, std::optional<float> height) const {
  const glm::vec2 viewport = ViewportOf(corner);
  return ViewportToGround(viewport.x, viewport.y, height.value_or(groundHeight));
}

std::array<glm::vec3, 4> FOVAreaChecker::GetFovCorners(std::optional<float> height) const {
  std::array<glm::vec3, 4> corners{};
  for (int i = 0; i < 4; ++i)
    corners[static_cast<size_t>(i)] = GetFovCorner(kCornerOrder[i], height);
  return corners;
}

glm::vec3 FOVAreaChecker::GetSpaceCorner(Corner corner) const {
  const float left = sideWidthOffsets[static_cast<size_t>(Side::Left)];
  const float top = sideWidthOffsets[static_cast<size_t>(Side::Top)];
  const float right = sideWidthOffsets[static_cast<size_t>(Side::Right)];
  const float bottom = sideWidthOffsets[static_cast<size_t>(Side::Bottom)];
  const glm::vec2 viewport = ViewportOf(corner);
  // With a left margin of 0.1 and a right margin of 0.2, u is -0.1 or 1.2 instead of 0 or 1.
  // Comparing floats exactly works because ViewportOf returns literal zeros and ones.
  const float u = viewport.x == 0.0f ? -left : 1.0f + right;
  const float v = viewport.y == 0.0f ? -bottom : 1.0f + top;
  return ViewportToGround(u, v, groundHeight);
}

std::array<glm::vec3, 4> FOVAreaChecker::GetSpaceCorners() const {
  std::array<glm::vec3, 4> corners{};
  for (int i = 0; i < 4; ++i) corners[static_cast<size_t>(i)] = GetSpaceCorner(kCornerOrder[i]);
  return corners;
}

glm::vec3 FOVAreaChecker::GetCenter() const {
  return ViewportToGround(0.5f, 0.5f, groundHeight);
}

bool FOVAreaChecker::IsInQuad(glm::vec3 pos, const std::array<glm::vec3, 4>& corners) {
  namespace vec = Tarn::Helpers::VectorExtensions;
  const glm::vec2 topLeft = vec::Vector2XZ(corners[0]);
  const glm::vec2 topRight = vec::Vector2XZ(corners[1]);
  const glm::vec2 bottomLeft = vec::Vector2XZ(corners[2]);
  const glm::vec2 bottomRight = vec::Vector2XZ(corners[3]);
  // The array holds the corners row by row, but the area test gets them around the outline; bottom
  // right goes before bottom left so that the shape does not cross itself.
  return vec::IsIArea(vec::Vector2XZ(pos), topLeft, topRight, bottomRight, bottomLeft);
}

bool FOVAreaChecker::IsInFov(glm::vec3 pos, std::optional<float> height) const {
  return IsInQuad(pos, GetFovCorners(height));
}

bool FOVAreaChecker::IsInSpace(glm::vec3 pos) const {
  return IsInQuad(pos, GetSpaceCorners());
}

void FOVAreaChecker::PoseCameraFromRig() const {
  // A camToCheck other than the main camera keeps its pose.
  if (!camToCheck || camToCheck.get() != engine::Cameras().main()) return;
  engine::CameraRig* rig = engine::Cameras().liveRig();
  if (!rig) return;
  // Updates the rig with no time passing, before Drive hands its pose to the camera.
  rig->UpdateRig(0.0f);
  rig->Drive(*camToCheck);
}
