#pragma once
// A material: the look a renderer draws a mesh with. Materials are shared by pointer, so
// changing a shared one changes every renderer that uses it; MeshRenderer::materials() hands
// out a renderer's own copies for per-object changes (a hit flash on one enemy).
//
// Properties are also reachable by their shader names: "_Color" is the main colour and
// "_MainTex" the main texture (with its offset and scale). Other names are kept for the
// renderer to use as it sees fit; reading a name never set answers transparent black, no
// texture, offset 0 and scale 1.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A texture known to the renderer; 0 is "no texture" (procedural textures come with it).
struct TextureHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TextureHandle&) const = default;
};

class Material {
 public:
  static constexpr std::string_view kColorProperty = "_Color";
  static constexpr std::string_view kMainTextureProperty = "_MainTex";

  Material() = default;
  explicit Material(std::string name) : name(std::move(name)) {}

  std::string name;
  glm::vec4 color{1.0f};
  TextureHandle mainTexture;
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};

  void SetColor(std::string_view property, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view property) const;
  void SetTexture(std::string_view property, TextureHandle texture);
  TextureHandle GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const glm::vec2& offset);
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const glm::vec2& scale);
  glm::vec2 GetTextureScale(std::string_view property) const;

 private:
  struct NamedColor {
    std::string name;
    glm::vec4 value;
  };
  struct NamedTexture {
    std::string name;
    TextureHandle texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };
  NamedTexture* FindTexture(std::string_view property);
  const NamedTexture* FindTexture(std::string_view property) const;
  NamedTexture& TextureSlot(std::string_view property);

  std::vector<NamedColor> colors_;
  std::vector<NamedTexture> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
