/*
 * Stores a line's points behind checked access and lists the line with the effects service while
 * it is enabled.
 */
#include "engine/effects/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/EffectsService.h"

namespace engine {

bool LineRenderer::CheckIndex(int index) const {
  if (index >= 0 && index < positionCount()) return true;
  Log::Warning(sceneObject().name() + ": line has no position " + std::to_string(index));
  return false;
}

void LineRenderer::SetPositionCount(int count) {
  // Shrinking drops points from the end, and growing keeps the existing ones.
  positions_.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (CheckIndex(index)) positions_[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return CheckIndex(index) ? positions_[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
  const glm::vec3 position = GetPosition(index);
  // A bad index yields the zero point, which for a local-space line becomes the transform's own
  // position.
  return useWorldSpace ? position : transform().TransformPoint(position);
}

void LineRenderer::OnEnabled() {
  Effects().Register(*this);
}

void LineRenderer::OnDisabled() {
  // Looks the service up instead of calling Effects(), which would add one just to unregister from
  // it.
  if (auto* service = Engine::Current().FindService<EffectsService>()) service->Unregister(*this);
}

}  // namespace engine
