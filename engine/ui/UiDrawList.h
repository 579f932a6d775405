#pragma once
// What the renderer draws for one canvas, built after the late-frame hooks: triangles in
// screen pixels (origin bottom-left), in draw order, split into batches wherever the texture
// or the clip rectangle changes. The renderer draws the canvases' lists in `sortOrder` order
// after the 3D scene, one draw call per batch, with alpha blending (colours are straight,
// not premultiplied, alpha) and a scissor of the batch's clip rectangle when it has one.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

struct UiVertex {
  glm::vec2 position{0.0f};  // screen pixels
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

struct UiDrawBatch {
  int textureId = 0;
  bool clipped = false;
  UiRect clip;  // screen pixels; meaningful when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct UiDrawList {
  std::string canvasName;
  int sortOrder = 0;
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<UiDrawBatch> batches;

  size_t triangleCount() const { return indices.size() / 3; }
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace engine
