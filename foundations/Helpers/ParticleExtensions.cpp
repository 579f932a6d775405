/*
 * Recolours a particle effect by overwriting its start colour with the one given.
 */
#include "foundations/Helpers/ParticleExtensions.h"

#include "engine/effects/ParticleEffect.h"

namespace Tarn::Helpers::ParticleExtensions {

void ChangeColor(engine::ParticleEffect& ps, const glm::vec4& c) {
  ps.startColor = c;
}

}  // namespace Tarn::Helpers::ParticleExtensions
