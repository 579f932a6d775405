/*
 * Ties a light to the render scene: it registers on enable, unregisters on disable if that service
 * still exists, and takes its direction from the transform.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

glm::vec3 DirectionalLight::direction() const {
  return transform().forward();
}

void DirectionalLight::OnEnabled() {
  RenderScene().Register(*this);
}

void DirectionalLight::OnDisabled() {
  if (auto* scene = Engine::Current().FindService<RenderSceneService>()) scene->Unregister(*this);
}

}  // namespace engine
