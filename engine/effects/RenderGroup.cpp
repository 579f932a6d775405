#include "engine/effects/RenderGroup.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/MeshRenderer.h"

namespace engine {

RenderGroup::~RenderGroup() {
  for (const Ref<MeshRenderer>& member : members_) {
    if (MeshRenderer* renderer = member.get(); renderer && renderer->group() == this) {
      renderer->SetGroup(nullptr);
    }
  }
}

void RenderGroup::Adopt() {
  for (MeshRenderer* renderer : sceneObject().GetComponentsInChildren<MeshRenderer>()) {
    renderer->SetGroup(this);
    members_.emplace_back(renderer);
  }
}

glm::vec3 RenderGroup::WorldCenter() const {
  return transform().TransformPoint(center);
}

float RenderGroup::WorldRadius() const {
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  return radius * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine
