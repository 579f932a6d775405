#pragma once
// A trail: points left behind by the transform as it moves, each fading out after `time`
// seconds (scaled). The effects service samples the transform once per frame in its Render
// phase; a new point is laid only after the transform has moved `minVertexDistance` from the
// last one. Points are world positions, oldest first; the renderer draws from them to the
// transform's current position. Deactivating the trail clears it, so a pooled object that
// reappears elsewhere does not streak across the arena.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct TrailPoint {
  glm::vec3 position{0.0f};
  float age = 0.0f;
};

class TrailRenderer : public Component {
 public:
  float time = 5.0f;        // seconds a point lasts
  float startWidth = 1.0f;  // at the head (the newest end)
  float endWidth = 1.0f;    // at the tail
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  glm::vec3 GetPosition(int index) const;
  std::span<const TrailPoint> points() const { return points_; }

  // Width and colour along the trail: 0 at the head, 1 at the tail.
  float WidthAt(float along) const;
  glm::vec4 ColorAt(float along) const;

  // Ages the points by `deltaTime` and lays a new one if due: the effects service's call.
  void Sample(float deltaTime);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace engine
