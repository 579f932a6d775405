/*
 * Recolours materials, either one slot of a list or the whole list. ChangeColor and ColorLerp each
 * wrap their change in a lambda, and ForSelected decides which materials it runs on, so index and
 * empty-slot handling live in one place.
 */
#include "foundations/Helpers/MaterialExtensions.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Tarn::Helpers::MaterialExtensions {
namespace {

constexpr int kAllMaterials = -1;

template <class Change>
void ForSelected(std::span<const engine::MaterialPtr> materials, int index, Change change) {
  // Must come before the range check, which would reject -1 as outside the list.
  if (index == kAllMaterials) {
    for (const engine::MaterialPtr& material : materials) {
      if (material) change(*material);
    }
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= materials.size()) {
    engine::Log::Warning("material index " + std::to_string(index) + " is outside a list of " +
                         std::to_string(materials.size()));
    return;
  }
  if (const engine::MaterialPtr& material = materials[static_cast<size_t>(index)]) {
    change(*material);
  }
}

}  // namespace

void ChangeColor(std::span<const engine::MaterialPtr> materials, const glm::vec4& c, int index) {
  ForSelected(materials, index, [&c](engine::Material& material) { material.color = c; });
}

void ColorLerp(std::span<const engine::MaterialPtr> materials, const glm::vec4& endColor, float t,
               std::optional<glm::vec4> fromColor, int index) {
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  ForSelected(materials, index, [&](engine::Material& material) {
    // Without fromColor, repeated calls build on their own results: from 0 towards 1 with t 0.5, a
    // channel becomes 0.5, then 0.75.
    const glm::vec4 from = fromColor.value_or(material.color);
    material.color = from + (endColor - from) * clamped;
  });
}

}  // namespace Tarn::Helpers::MaterialExtensions
