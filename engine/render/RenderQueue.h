#pragma once
// What one frame draws, sorted the way the GPU wants it, with no GL in sight (so it can be
// tested on its own).
//
// Opaque meshes go into batches: one per unit shape and texture (with its offset and scale),
// each holding the model matrix (unit scale included) and colour of every instance. Colour is per
// instance so that a renderer's own tinted copy of a material (a hit flash) still joins its
// siblings' draw.
//
// Transparent things (see-through meshes, particle effects, trails, lines) are drawn back to
// front by their depth along the camera's view; items of equal depth keep the order they were
// queued in, so the picture does not flicker between frames.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;
class Material;

struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

struct BatchKey {
  uint64_t meshId = 0;
  uint32_t texture = 0;
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
  size_t operator()(const BatchKey& key) const;
};

BatchKey BatchKeyOf(const Mesh& mesh, const Material& material);

struct DrawBatch {
  BatchKey key;
  const Mesh* mesh = nullptr;  // the unit shape
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

// Whether the batch's outline hulls ride along in the batch's own draw: shapes that look the
// same mirrored through their centre can be drawn inside out from the same instance data.
// A texture would be read at the mirrored point, so textured shapes (and cones) draw their
// hulls separately; planes have none.
bool HullSharesDraw(const DrawBatch& batch);
// Draws the renderer makes for the batch, hulls included: 1 or 2.
int DrawsOf(const DrawBatch& batch);

class InstanceBatcher {
 public:
  void Clear();
  // `model` places the unit shape: the object's matrix times the mesh's unit scale.
  void Add(const Mesh& mesh, const Material& material, const glm::mat4& model,
           const glm::vec4& color);
  // Lays the instances out batch after batch (in the order the batches were first seen).
  void Finish();

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }

 private:
  uint32_t BatchOf(const BatchKey& key, const Mesh& mesh);

  // The batches of the keys met last, by a cheap hash of the key: most parts find theirs here
  // without a look into the map. An entry counts only in the frame (`round`) it was made.
  struct RecentBatch {
    BatchKey key;
    uint32_t batch = 0;
    uint32_t round = 0;
  };
  std::array<RecentBatch, 64> recent_{};
  uint32_t round_ = 1;
  std::unordered_map<BatchKey, uint32_t, BatchKeyHash> batchIndex_;
  std::vector<DrawBatch> batches_;
  std::vector<std::vector<InstanceData>> staging_;  // kept between frames for their capacity
  std::vector<InstanceData> instances_;
};

enum class TransparentKind { Mesh, Particles, Ribbon };

struct TransparentItem {
  float depth = 0;  // along the camera's forward axis
  TransparentKind kind = TransparentKind::Mesh;
  uint64_t key = 0;    // items of one kind and key can share a draw when adjacent
  uint32_t index = 0;  // into the caller's own list of that kind
};

// Farthest first; ties keep their queued order.
void SortBackToFront(std::vector<TransparentItem>& items);

// Adjacent sorted items that one draw can cover: [first, first + count).
struct TransparentRun {
  size_t first = 0;
  size_t count = 0;
};
std::vector<TransparentRun> MergeAdjacentRuns(const std::vector<TransparentItem>& sorted);

// Depth of a point along the view: what the back-to-front order sorts on.
inline float ViewDepth(const glm::vec3& point, const glm::vec3& cameraPosition,
                       const glm::vec3& cameraForward) {
  return glm::dot(point - cameraPosition, cameraForward);
}

}  // namespace engine
