#include "engine/ui/UiTexture.h"

namespace engine {

UiTexturePtr UiTextureStore::Create(RgbaImage image) {
  const int id = static_cast<int>(textures_.size()) + 1;
  textures_.push_back(std::make_shared<UiTexture>(id, std::move(image)));
  return textures_.back();
}

UiTexture* UiTextureStore::Find(int id) const {
  if (id < 1 || id > static_cast<int>(textures_.size())) return nullptr;
  return textures_[static_cast<size_t>(id - 1)].get();
}

}  // namespace engine
