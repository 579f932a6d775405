#pragma once
// Keeps the enabled particle effects, trails, lines and mesh renderers for the renderer to
// draw, and advances the effects on scaled time once per frame in the Render phase. Its order
// (service_order::kEffects) puts it after the late-frame hooks and before the renderer, so
// emitters and trails see their final pose of the frame. Nothing here needs a device.
#include <cstddef>
#include <cstdint>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineService.h"
#include "engine/effects/MeshRendererList.h"
#include "engine/effects/PlacedComponentList.h"
#include "engine/effects/RenderGroup.h"

namespace engine {

class ParticleEffect;
class TrailRenderer;
class LineRenderer;
class MeshRenderer;
class RenderGroup;

class EffectsService : public EngineService {
 public:
  int order() const override { return service_order::kEffects; }
  void Render() override;

  void Register(ParticleEffect& effect) { particleEffects_.Add(effect); }
  void Unregister(ParticleEffect& effect) { particleEffects_.Remove(effect); }
  void Register(TrailRenderer& trail) { trails_.Add(trail); }
  void Unregister(TrailRenderer& trail) { trails_.Remove(trail); }
  void Register(LineRenderer& line) { lines_.Add(line); }
  void Unregister(LineRenderer& line) { lines_.Remove(line); }
  void Register(MeshRenderer& renderer);
  void Unregister(MeshRenderer& renderer);
  void Register(RenderGroup& group) { renderGroups_.Add(group); }
  void Unregister(RenderGroup& group) { renderGroups_.Remove(group); }

  ComponentRegistry<ParticleEffect>& particleEffects() { return particleEffects_; }
  ComponentRegistry<TrailRenderer>& trails() { return trails_; }
  ComponentRegistry<LineRenderer>& lines() { return lines_; }
  // The enabled mesh renderers: how many, and whether one is; the frame builder reaches those
  // of a group through the group and walks only the others, listed here.
  size_t meshRendererCount() const { return meshRendererCount_; }
  bool Draws(const MeshRenderer& renderer) const;
  const MeshRendererList& ungroupedMeshRenderers() const { return ungroupedMeshRenderers_; }
  const PlacedComponentList<RenderGroup>& renderGroups() const { return renderGroups_; }

  // A fresh generator seed for an effect that has none of its own; the same sequence every
  // run, so seeded headless runs look the same.
  uint32_t NextSeed();

 private:
  ComponentRegistry<ParticleEffect> particleEffects_;
  ComponentRegistry<TrailRenderer> trails_;
  ComponentRegistry<LineRenderer> lines_;
  size_t meshRendererCount_ = 0;
  MeshRendererList ungroupedMeshRenderers_;
  PlacedComponentList<RenderGroup> renderGroups_;
  uint32_t seedCounter_ = 0;
};

// The current engine's effects service (added on first use).
EffectsService& Effects();

}  // namespace engine
