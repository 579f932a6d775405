#pragma once
// Conveniences on particle effects.
#include <glm/vec4.hpp>

namespace engine {
class ParticleEffect;
}

namespace Tarn::Helpers::ParticleExtensions {

// The effect's start colour becomes the constant c (particles already out keep theirs).
void ChangeColor(engine::ParticleEffect& ps, const glm::vec4& c);

}  // namespace Tarn::Helpers::ParticleExtensions
