#pragma once
// One row of a chest's table: the pickup it may spill, the row's share of the draw and the
// amount range of the pickup.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Template.h"

class Currency3D;

namespace Enemy {

struct ChestItem {
  std::string name;  // for the designer
  engine::TemplateOf<Currency3D> item;
  float chance = 0;
  float minAmount = 0;
  float maxAmount = 0;

  // A new (unpooled) copy of the pickup at pos with an amount drawn in [minAmount, maxAmount].
  void Spawn(const glm::vec3& pos) const;
};

}  // namespace Enemy
