#pragma once
// Colour changes on a renderer's list of materials; `index` picks one material, -1 all of them.
// An index outside the list is reported and changes nothing; empty slots are skipped.
#include <memory>
#include <optional>
#include <span>

#include <glm/vec4.hpp>

#include "engine/effects/Material.h"

namespace Tarn::Helpers::MaterialExtensions {

void ChangeColor(std::span<const engine::MaterialPtr> materials, const glm::vec4& c,
                 int index = -1);
// Each affected material becomes from + (endColor - from) * t, t clamped to 0..1, where from is
// fromColor when given, else that material's own current colour.
void ColorLerp(std::span<const engine::MaterialPtr> materials, const glm::vec4& endColor, float t,
               std::optional<glm::vec4> fromColor = std::nullopt, int index = -1);

}  // namespace Tarn::Helpers::MaterialExtensions
