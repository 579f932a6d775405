#pragma once
// The sun: light travelling along the transform's forward axis. The most recently enabled
// one lights the scene; without one the environment's default sun does.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;

  glm::vec3 direction() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
