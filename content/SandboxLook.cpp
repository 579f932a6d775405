/*
 * Makes a plain coloured material and a ground material whose checker image is painted in code and
 * repeated through the texture scale.
 */
#include "content/SandboxLook.h"

#include "engine/render/RenderScene.h"

namespace content {

engine::Material SolidMaterial(const std::string& name, const glm::vec4& color) {
  engine::Material material(name);
  material.color = color;
  return material;
}

engine::Material GroundMaterial(float tiles) {
  constexpr int kSize = 64;
  engine::RgbaImage checker(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Integer division gives four 32-pixel squares: (40, 10) yields 1 + 0, odd, so the darker
      // green.
      const bool light = ((x / (kSize / 2)) + (y / (kSize / 2))) % 2 == 0;
      uint8_t* pixel = checker.At(x, y);
      pixel[0] = light ? 118 : 102;
      pixel[1] = light ? 196 : 180;
      pixel[2] = light ? 104 : 92;
      pixel[3] = 255;
    }
  }
  engine::Material material("Ground");
  // Each call creates another texture.
  material.mainTexture = engine::RenderScene().CreateTexture(std::move(checker));
  material.mainTextureScale = {tiles, tiles};
  return material;
}

}  // namespace content
