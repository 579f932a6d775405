/*
 * Moves particle effects and trails on by one frame, and tracks which mesh renderers are enabled
 * and which of those stand outside a group.
 */
#include "engine/effects/EffectsService.h"

#include "engine/core/Engine.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/TrailRenderer.h"

namespace engine {

void EffectsService::Render() {
  const float deltaTime = Time().deltaTime();
  particleEffects_.ForEach([deltaTime](ParticleEffect& effect) { effect.Simulate(deltaTime); });
  trails_.ForEach([deltaTime](TrailRenderer& trail) { trail.Sample(deltaTime); });
}

void EffectsService::Register(MeshRenderer& renderer) {
  // The flag keeps meshRendererCount_ right when a renderer registers twice. Grouped renderers are
  // counted too, but not listed.
  if (renderer.registered_) return;
  renderer.registered_ = true;
  ++meshRendererCount_;
  if (!renderer.group()) ungroupedMeshRenderers_.Add(renderer);
}

void EffectsService::Unregister(MeshRenderer& renderer) {
  if (!renderer.registered_) return;
  renderer.registered_ = false;
  --meshRendererCount_;
  ungroupedMeshRenderers_.Remove(renderer);
}

bool EffectsService::Draws(const MeshRenderer& renderer) const {
  return renderer.registered_;
}

uint32_t EffectsService::NextSeed() {
  // A counter through the murmur finaliser: distinct, well-spread, never 0.
  uint32_t z = ++seedCounter_ * 0x9E3779B9u;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  // Every step is reversible and maps 0 to 0, so zero comes out only once the counter has wrapped
  // round to 0.
  z ^= z >> 16;
  return z == 0 ? 1 : z;
}

EffectsService& Effects() {
  return Engine::Current().ServiceOrAdd<EffectsService>();
}

}  // namespace engine
