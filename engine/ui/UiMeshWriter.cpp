/*
 * Appends transformed shapes to the draw list as vertices, indices and batches. Each shape goes
 * through Place, then UseBatch, then Emit; placement, alpha and clip are read at that moment, so
 * they must be set before a shape is added. UseBatch has to run before the shape's indices are
 * pushed, because a new batch takes the current index count as its start.
 */
#include "engine/ui/UiMeshWriter.h"

#include <algorithm>
#include <limits>

namespace engine {

template <size_t N>
bool UiMeshWriter::Place(const glm::vec2 (&points)[N], glm::vec2 (&placed)[N]) const {
  glm::vec2 low(std::numeric_limits<float>::max());
  glm::vec2 high(std::numeric_limits<float>::lowest());
  for (size_t i = 0; i < N; ++i) {
    placed[i] = placement_.Apply(points[i]);
    low = glm::min(low, placed[i]);
    high = glm::max(high, placed[i]);
  }
  if (!clip_) return true;
  // The test uses the bounding box, so a rotated shape near a corner of the clip may be kept
  // although it misses it; a shape that only touches an edge is dropped.
  return low.x < clip_->max.x && high.x > clip_->min.x && low.y < clip_->max.y &&
         high.y > clip_->min.y;
}

void UiMeshWriter::UseBatch(int textureId) {
  if (!list_.batches.empty()) {
    const UiDrawBatch& last = list_.batches.back();
    const bool sameClip = last.clipped == clip_.has_value() && (!clip_ || last.clip == *clip_);
    // Only the last batch can be extended, which keeps the draw order: textures 1, 2, 1 give three
    // batches.
    if (last.textureId == textureId && sameClip) return;
  }
  UiDrawBatch batch;
  batch.textureId = textureId;
  batch.clipped = clip_.has_value();
  if (clip_) batch.clip = *clip_;
  batch.firstIndex = static_cast<uint32_t>(list_.indices.size());
  list_.batches.push_back(batch);
}

uint32_t UiMeshWriter::Emit(glm::vec2 position, glm::vec2 uv, const glm::vec4& color) {
  list_.vertices.push_back({position, uv, {color.r, color.g, color.b, color.a * alpha_}});
  return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UiMeshWriter::AddQuad(int textureId, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                           const glm::vec4 (&colors)[4]) {
  glm::vec2 placed[4];
  if (!Place(corners, placed)) return;
  UseBatch(textureId);
  uint32_t first = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t index = Emit(placed[i], uvs[i], colors[i]);
    if (i == 0) first = index;
  }
  // The two triangles share the diagonal from bottom-left to top-right.
  for (uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(first + offset);
  list_.batches.back().indexCount += 6;
}

void UiMeshWriter::AddRect(int textureId, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                           const glm::vec4& color) {
  const glm::vec2 corners[4] = {
      rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
  const glm::vec2 uvs[4] = {{uvMin.x, uvMax.y}, uvMin, {uvMax.x, uvMin.y}, uvMax};
  const glm::vec4 colors[4] = {color, color, color, color};
  AddQuad(textureId, corners, uvs, colors);
}

void UiMeshWriter::AddTriangle(int textureId, const glm::vec2 (&points)[3],
                               const glm::vec2 (&uvs)[3], const glm::vec4& color) {
  glm::vec2 placed[3];
  if (!Place(points, placed)) return;
  UseBatch(textureId);
  for (int i = 0; i < 3; ++i) list_.indices.push_back(Emit(placed[i], uvs[i], color));
  // Must grow by exactly the number of indices pushed, or the batch would not cover its triangles.
  list_.batches.back().indexCount += 3;
}

}  // namespace engine
