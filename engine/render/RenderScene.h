#pragma once
// What the scene tells the renderer beyond its meshes and effects: the sun, the objects that
// cast a blob shadow, the sky and fog, and the textures materials point at. It needs no
// device, so content builds the same scene headless; the renderer (windowed runs only) reads
// it each frame.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineService.h"
#include "engine/effects/Material.h"
#include "engine/effects/PlacedComponentList.h"
#include "engine/render/BlobShadow.h"
#include "engine/ui/RgbaImage.h"

namespace engine {

class DirectionalLight;
class BlobShadow;

// A bright, friendly daylight unless a scene says otherwise.
struct Environment {
  glm::vec3 skyTop{0.38f, 0.66f, 0.96f};
  glm::vec3 skyHorizon{0.80f, 0.92f, 1.00f};
  // Light that reaches surfaces facing up / down when the sun does not.
  glm::vec3 skyAmbient{0.56f, 0.60f, 0.74f};
  glm::vec3 groundAmbient{0.40f, 0.35f, 0.36f};
  glm::vec3 fogColor{0.80f, 0.92f, 1.00f};
  float fogStart = 45.0f;  // camera distance where fog begins
  float fogEnd = 140.0f;   // and where it hides everything
  // The sun when no directional light is enabled.
  glm::vec3 defaultSunDirection{-0.35f, -0.85f, 0.40f};  // the way the light travels
  glm::vec3 defaultSunColor{1.0f, 0.96f, 0.88f};
};

struct MaterialTexture {
  RgbaImage image;     // rows top-down
  bool smooth = true;  // linear filtering with mipmaps; false: nearest (pixel art, masks)
  uint64_t version = 1;
};

class RenderSceneService : public EngineService {
 public:
  int order() const override { return service_order::kEffects; }

  Environment environment;

  void Register(DirectionalLight& light) { lights_.Add(light); }
  void Unregister(DirectionalLight& light) { lights_.Remove(light); }
  void Register(BlobShadow& shadow) { shadows_.Add(shadow); }
  void Unregister(BlobShadow& shadow) { shadows_.Remove(shadow); }
  // The most recently enabled light, or null.
  DirectionalLight* sun() const;
  // The enabled shadows (active and enabled, as long as they are listed).
  const PlacedComponentList<BlobShadow>& blobShadows() const { return shadows_; }

  // Textures for Material::mainTexture; handles count from 1.
  TextureHandle CreateTexture(RgbaImage image, bool smooth = true);
  // Replaces the picture (same size or not); the renderer uploads it again.
  void UpdateTexture(TextureHandle handle, RgbaImage image);
  // Null for 0 or an unknown handle.
  const MaterialTexture* FindTexture(TextureHandle handle) const;

 private:
  ComponentRegistry<DirectionalLight> lights_;
  PlacedComponentList<BlobShadow> shadows_;
  std::vector<MaterialTexture> textures_;
};

// The current engine's render scene (added on first use, headless or not).
RenderSceneService& RenderScene();

}  // namespace engine
