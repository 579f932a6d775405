/*
 * Keeps a model's draw rows and works out its bounding sphere in world space. Adopt fills members_
 * and gives each renderer its row number, which Drop and Refresh use to find the row without a
 * search. Enabling and disabling the group enter it in and take it off the effects service's list.
 */
#include "engine/effects/RenderGroup.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsService.h"
#include "engine/effects/MeshRenderer.h"

namespace engine {

// The list is emptied before the members are let go, so a Drop made meanwhile finds no row and
// cannot disturb this loop.
RenderGroup::~RenderGroup() {
  const std::vector<DrawnPart> members = std::move(members_);
  members_.clear();
  for (const DrawnPart& member : members) member.renderer->SetGroup(nullptr);
}

void RenderGroup::Adopt() {
  for (MeshRenderer* renderer : sceneObject().GetComponentsInChildren<MeshRenderer>()) {
    if (renderer->group() == this) continue;
    renderer->SetGroup(this);
    renderer->rowIndex_ = members_.size();
    members_.push_back(renderer->Row());
  }
}

void RenderGroup::Drop(const MeshRenderer& renderer) {
  const size_t row = renderer.rowIndex_;
  if (row >= members_.size() || members_[row].renderer != &renderer) return;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(row));
  // Later rows moved down one: dropping row 1 of 4 renumbers rows 2 and 3 as 1 and 2.
  for (size_t i = row; i < members_.size(); ++i) members_[i].renderer->rowIndex_ = i;
}

void RenderGroup::Refresh(const MeshRenderer& renderer) {
  const size_t row = renderer.rowIndex_;
  if (row < members_.size() && members_[row].renderer == &renderer) members_[row] = renderer.Row();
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
  // A mirrored axis counts by its size: radius 2 under scale (1, -3, 2) gives 6.
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  return radius * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine
