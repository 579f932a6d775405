#pragma once
// A line through a few points (two unless told otherwise), in world space or in the local
// space of its transform. Nothing is simulated: the renderer reads the points each frame.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class LineRenderer : public Component {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; a negative count is taken as 0.
  void SetPositionCount(int count);
  // An index outside 0..positionCount-1 is reported and ignored.
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  // The point in world space, whichever space the line is kept in.
  glm::vec3 WorldPosition(int index) const;
  std::span<const glm::vec3> positions() const { return positions_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool CheckIndex(int index) const;
  std::vector<glm::vec3> positions_{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
};

}  // namespace engine
