/*
 * Blends launch and landing by zCurve, then adds the yCurve height unclamped; the flight loop
 * samples this once per frame.
 */
#include "progression/Active/GrenadeSkill.h"

namespace Skills::GrenadeArc {

glm::vec3 Position(const engine::Curve& yCurve, const engine::Curve& zCurve, glm::vec3 launch,
                   glm::vec3 landing, float t) {
  const float along = std::clamp(zCurve.Evaluate(t), 0.0f, 1.0f);
  const float height = yCurve.Evaluate(t);
  return launch + (landing - launch) * along + glm::vec3(0.0f, height, 0.0f);
}

}  // namespace Skills::GrenadeArc
