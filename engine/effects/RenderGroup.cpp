#include "engine/effects/RenderGroup.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsService.h"
#include "engine/effects/MeshRenderer.h"

namespace engine {

RenderGroup::~RenderGroup() {
  const std::vector<MeshRenderer*> members = std::move(members_);
  members_.clear();
  for (MeshRenderer* renderer : members) renderer->SetGroup(nullptr);
}

void RenderGroup::Adopt() {
  for (MeshRenderer* renderer : sceneObject().GetComponentsInChildren<MeshRenderer>()) {
    if (renderer->group() == this) continue;
    renderer->SetGroup(this);
    members_.push_back(renderer);
  }
}

void RenderGroup::Drop(const MeshRenderer& renderer) {
  std::erase(members_, &renderer);
}

void RenderGroup::OnEnabled() {
  Effects().Register(*this);
}

void RenderGroup::OnDisabled() {
  if (auto* service = Engine::Current().FindService<EffectsService>()) service->Unregister(*this);
}

glm::vec3 RenderGroup::WorldCenter() const {
  return transform().TransformPoint(center);
}

float RenderGroup::WorldRadius() const {
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  return radius * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine
