#pragma once
// The view's footprint on the ground: where the gameplay camera's corner rays meet a horizontal
// plane, the same view widened by a margin on each side (the "space" just outside the screen
// where props and chests may appear), and inside tests for both.
//
// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right. A corner is
// the point at distance |(ray origin height - h) / ray direction height| along the camera's
// ray through it, i.e. where the ray meets the plane at height h. A ray that runs (nearly)
// level never meets the plane; its corner is taken kFarDistance along the ray, so the view
// reads as very deep instead of producing infinities.
//
// The view centre (Center()) is the transform whose travel drives prop and chest placement.
// When the scene sets none, it is the player's body, found through MovementHandler, and else
// this component's own transform.
#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class FOVAreaChecker : public engine::Component {
 public:
  enum class Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };
  enum class Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  static constexpr float kFarDistance = 1000.0f;

  static FOVAreaChecker* instance;

  // --- set with the scene ---
  engine::Ref<engine::Camera> camToCheck;
  // Margins in viewport units, indexed by Side.
  std::array<float, 4> sideWidthOffsets{};
  float groundHeight = 0.0f;
  engine::Ref<engine::SceneObject> center;

  engine::Transform& Center() const;

  // `height` defaults to groundHeight.
  glm::vec3 GetFovCorner(Corner corner, std::optional<float> height = std::nullopt) const;
  // TopLeft, TopRight, BottomLeft, BottomRight.
  std::array<glm::vec3, 4> GetFovCorners(std::optional<float> height = std::nullopt) const;
  // The view widened by sideWidthOffsets, at groundHeight.
  glm::vec3 GetSpaceCorner(Corner corner) const;
  std::array<glm::vec3, 4> GetSpaceCorners() const;
  // Where the middle of the screen meets the ground.
  glm::vec3 GetCenter() const;

  // Horizontal (x, z) tests against the quadrilateral of the corners; a point on the far edges
  // of a triangle counts as outside (see VectorExtensions::IsInTriangle).
  bool IsInFov(glm::vec3 pos, std::optional<float> height = std::nullopt) const;
  bool IsInSpace(glm::vec3 pos) const;

  // Gives the camera the pose its live rig would give it this frame. The rig normally drives
  // the camera when the frame is drawn, so until the first frame is drawn the camera stands
  // wherever the scene put it; start-up placement calls this first.
  void PoseCameraFromRig() const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  glm::vec3 ViewportToGround(float u, float v, float height) const;
  static bool IsInQuad(glm::vec3 pos, const std::array<glm::vec3, 4>& corners);
};
