/*
 * Routes reads and writes of named material properties to where they are stored. The two built-in
 * names go to the public fields, and other names go to small vectors searched from front to back.
 * Setters add an entry when a name is new, while getters only look, so reading never grows the
 * vectors. A name's texture, offset and scale share one entry, which the setters reach through
 * TextureSlot and the getters through FindTexture.
 */
#include "engine/effects/Material.h"

#include <algorithm>
#include <utility>

namespace engine {

void Material::SetColor(std::string_view property, const glm::vec4& value) {
  // The main colour must be caught before the search: an entry in colors_ under this name would
  // never be read back.
  if (property == kColorProperty) {
    color = value;
    return;
  }
  auto found = std::find_if(colors_.begin(), colors_.end(),
                            [property](const NamedColor& c) { return c.name == property; });
  if (found != colors_.end()) {
    found->value = value;
  } else {
    colors_.push_back({std::string(property), value});
  }
}

glm::vec4 Material::GetColor(std::string_view property) const {
  if (property == kColorProperty) return color;
  auto found = std::find_if(colors_.begin(), colors_.end(),
                            [property](const NamedColor& c) { return c.name == property; });
  return found != colors_.end() ? found->value : glm::vec4(0.0f);
}

const Material::NamedTexture* Material::FindTexture(std::string_view property) const {
  auto found = std::find_if(textures_.begin(), textures_.end(),
                            [property](const NamedTexture& t) { return t.name == property; });
  return found != textures_.end() ? &*found : nullptr;
}

Material::NamedTexture* Material::FindTexture(std::string_view property) {
  // as_const selects the const overload, which does the search; a plain call would come back here
  // and recurse without end.
  return const_cast<NamedTexture*>(std::as_const(*this).FindTexture(property));
}

Material::NamedTexture& Material::TextureSlot(std::string_view property) {
  if (NamedTexture* found = FindTexture(property)) return *found;
  // The new entry starts with offset 0 and scale 1, so setting only a texture leaves both neutral.
  // The returned reference lasts until the next push_back, which may move the entries, so callers
  // write through it at once.
  textures_.push_back({std::string(property), {}});
  return textures_.back();
}

void Material::SetTexture(std::string_view property, TextureHandle texture) {
  if (property == kMainTextureProperty) {
    mainTexture = texture;
  } else {
    TextureSlot(property).texture = texture;
  }
}

TextureHandle Material::GetTexture(std::string_view property) const {
  if (property == kMainTextureProperty) return mainTexture;
  const NamedTexture* found = FindTexture(property);
  return found ? found->texture : TextureHandle{};
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
  if (property == kMainTextureProperty) {
    mainTextureOffset = offset;
  } else {
    TextureSlot(property).offset = offset;
  }
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  if (property == kMainTextureProperty) return mainTextureOffset;
  const NamedTexture* found = FindTexture(property);
  return found ? found->offset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
  if (property == kMainTextureProperty) {
    mainTextureScale = scale;
  } else {
    TextureSlot(property).scale = scale;
  }
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
  if (property == kMainTextureProperty) return mainTextureScale;
  const NamedTexture* found = FindTexture(property);
  return found ? found->scale : glm::vec2(1.0f);
}

}  // namespace engine
