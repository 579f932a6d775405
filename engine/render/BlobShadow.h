#pragma once
// A soft dark disc on the ground under the object: the shadow characters and pickups cast.
// Cheaper and more readable on a small screen than a real shadow; it shrinks and fades as the
// object rises above the ground.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class BlobShadow : public Component {
 public:
  float radius = 0.5f;        // world units, on the ground
  float opacity = 0.5f;       // at the centre, with the object on the ground
  float groundHeight = 0.0f;  // world y of the ground under the object
  float fadeHeight = 4.0f;    // height above the ground where the shadow is faintest

  // Where the disc lies, its radius and opacity for the object's current height.
  struct Placement {
    glm::vec3 center{0.0f};
    float radius = 0;
    float opacity = 0;
  };
  Placement Place() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  template <class>
  friend class PlacedComponentList;
  size_t listIndex_ = static_cast<size_t>(-1);  // in the render scene's list of shadows
};

}  // namespace engine
