/*
 * Stores a trail as world points with ages and lays new ones by distance moved. Sample ages the
 * points, drops the expired ones and may then append one at the back, which keeps them oldest
 * first for the next call. Width and colour are blended between the two end values.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/EffectsService.h"

namespace engine {

glm::vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Warning(sceneObject().name() + ": trail has no point " + std::to_string(index));
    return glm::vec3(0.0f);
  }
  return points_[static_cast<size_t>(index)].position;
}

float TrailRenderer::WidthAt(float along) const {
  return glm::mix(startWidth, endWidth, std::clamp(along, 0.0f, 1.0f));
}

glm::vec4 TrailRenderer::ColorAt(float along) const {
  return glm::mix(startColor, endColor, std::clamp(along, 0.0f, 1.0f));
}

void TrailRenderer::Sample(float deltaTime) {
  // Ageing runs even when not emitting, so a stopped trail still fades out.
  for (TrailPoint& point : points_) point.age += std::max(0.0f, deltaTime);
  // Oldest first, so the expired ones are a prefix.
  auto firstLive = std::find_if(points_.begin(), points_.end(),
                                [this](const TrailPoint& point) { return point.age < time; });
  points_.erase(points_.begin(), firstLive);
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  // Distance is taken from the last laid point, so small steps add up: at spacing 0.1, straight
  // steps of 0.04 lay a point on the third. An empty trail gets one without any movement.
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
    points_.push_back({here, 0.0f});
  }
}

void TrailRenderer::OnEnabled() {
  Effects().Register(*this);
}

void TrailRenderer::OnDisabled() {
  Clear();
  if (auto* service = Engine::Current().FindService<EffectsService>()) service->Unregister(*this);
}

}  // namespace engine
