#pragma once
// Lays its active children out in rows of `columns` cells from the top, and sizes itself to
// hold them, so a scroll view knows how far it can go.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace content {

class CardGrid : public engine::Component {
 public:
  int columns = 4;
  glm::vec2 cell{230.0f, 300.0f};
  glm::vec2 spacing{16.0f, 18.0f};
  float padding = 12.0f;

 protected:
  void OnLateFrame() override;
};

}  // namespace content
