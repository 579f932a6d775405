#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

// Lifts the disc just off the ground so it never fights the ground for depth.
constexpr float kLift = 0.015f;

BlobShadow::Placement BlobShadow::Place() const {
  const glm::vec3 position = transform().position();
  const float height = std::max(0.0f, position.y - groundHeight);
  const float rise = fadeHeight > 0.0f ? std::min(height / fadeHeight, 1.0f) : 0.0f;
  return {{position.x, groundHeight + kLift, position.z},
          radius * (1.0f - 0.35f * rise),
          opacity * (1.0f - 0.75f * rise)};
}

void BlobShadow::OnEnabled() {
  RenderScene().Register(*this);
}

void BlobShadow::OnDisabled() {
  if (auto* scene = Engine::Current().FindService<RenderSceneService>()) scene->Unregister(*this);
}

}  // namespace engine
