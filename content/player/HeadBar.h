#pragma once
// Keeps a canvas element (the player's health bar) over a point in the world: each late frame
// it places the element at the canvas point of `anchor` + `offset`, as the main camera sees it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

class HeadBar : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> anchor;
  glm::vec3 offset{0.0f, 0.6f, 0.0f};
  engine::Ref<engine::Canvas> canvas;
  // The element moved; a child of the canvas's own rectangle, anchored at its centre.
  engine::Ref<engine::RectTransform> bar;

 protected:
  void OnLateFrame() override;
};

}  // namespace content
