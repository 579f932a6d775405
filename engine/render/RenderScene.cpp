/*
 * Keeps the lights, shadows and textures of the scene as plain data; a texture handle is its
 * position in textures_ plus one, so entries are replaced in place and not removed.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

DirectionalLight* RenderSceneService::sun() const {
  const auto lights = lights_.Items();
  return lights.empty() ? nullptr : lights.back();
}

TextureHandle RenderSceneService::CreateTexture(RgbaImage image, bool smooth) {
  textures_.push_back({std::move(image), smooth, 1});
  return {static_cast<uint32_t>(textures_.size())};
}

void RenderSceneService::UpdateTexture(TextureHandle handle, RgbaImage image) {
  if (!handle || handle.id > textures_.size()) {
    Log::Warning("UpdateTexture: no texture " + std::to_string(handle.id));
    return;
  }
  MaterialTexture& texture = textures_[handle.id - 1];
  texture.image = std::move(image);
  // The version is the only trace of a replaced picture, since the handle stays the same.
  ++texture.version;
}

const MaterialTexture* RenderSceneService::FindTexture(TextureHandle handle) const {
  if (!handle || handle.id > textures_.size()) return nullptr;
  // Points into the vector, so a later CreateTexture may invalidate it.
  return &textures_[handle.id - 1];
}

RenderSceneService& RenderScene() {
  return Engine::Current().ServiceOrAdd<RenderSceneService>();
}

}  // namespace engine
