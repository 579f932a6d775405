#pragma once
// How a graphic puts its triangles into a canvas's draw list. The graphic speaks in its own
// local units; the writer places the points on the screen, multiplies colours by the alpha of
// the enclosing canvas groups, drops triangles wholly outside the clip rectangle, and starts a
// new batch when the texture or clip changes.
#include <optional>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiMeshWriter {
 public:
  explicit UiMeshWriter(UiDrawList& list) : list_(list) {}

  void SetPlacement(const Affine2D& localToScreen) { placement_ = localToScreen; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  void SetClip(std::optional<UiRect> clip) { clip_ = clip; }

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(int textureId, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
               const glm::vec4 (&colors)[4]);
  // An axis-aligned local rectangle with one colour; uvMin is the top-left texture corner.
  void AddRect(int textureId, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
               const glm::vec4& color);
  void AddTriangle(int textureId, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                   const glm::vec4& color);

 private:
  // Screen positions of the points; false when they lie wholly outside the clip.
  template <size_t N>
  bool Place(const glm::vec2 (&points)[N], glm::vec2 (&placed)[N]) const;
  uint32_t Emit(glm::vec2 position, glm::vec2 uv, const glm::vec4& color);
  void UseBatch(int textureId);

  UiDrawList& list_;
  Affine2D placement_;
  float alpha_ = 1.0f;
  std::optional<UiRect> clip_;
};

}  // namespace engine
