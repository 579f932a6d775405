/*
 * Groups opaque instances that share a BatchKey into contiguous ranges of one array, and sorts and
 * merges transparent items into runs. The opaque side goes Clear, Add per object, then Finish: Add
 * only fills the staging list of its batch, so counts and instances() stay empty until Finish. The
 * transparent side keeps no state; MergeAdjacentRuns expects the order SortBackToFront leaves.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"

namespace engine {

size_t BatchKeyHash::operator()(const BatchKey& key) const {
  size_t hash = std::hash<uint64_t>()(key.meshId);
  const auto mix = [&hash](uint32_t value) {
    hash ^= std::hash<uint32_t>()(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  };
  mix(key.texture);
  mix(std::bit_cast<uint32_t>(key.textureOffset.x));
  mix(std::bit_cast<uint32_t>(key.textureOffset.y));
  mix(std::bit_cast<uint32_t>(key.textureScale.x));
  mix(std::bit_cast<uint32_t>(key.textureScale.y));
  return hash;
}

BatchKey BatchKeyOf(const Mesh& mesh, const Material& material) {
  BatchKey key{mesh.geometryId(), material.mainTexture.id, {0.0f, 0.0f}, {1.0f, 1.0f}};
  // Offset and scale only matter with a texture; untextured materials all share one batch.
  if (material.mainTexture) {
    key.textureOffset = material.mainTextureOffset;
    key.textureScale = material.mainTextureScale;
  }
  return key;
}

bool HullSharesDraw(const DrawBatch& batch) {
  const PrimitiveKind kind = batch.mesh->kind();
  return batch.key.texture == 0 && kind != PrimitiveKind::Cone && kind != PrimitiveKind::Plane;
}

int DrawsOf(const DrawBatch& batch) {
  // The || binds tighter than ?:, so either condition gives 1; a textured cube or any cone gives
  // 2.
  return HullSharesDraw(batch) || batch.mesh->kind() == PrimitiveKind::Plane ? 1 : 2;
}

void InstanceBatcher::Clear() {
  // A new round makes every entry of recent_ stale without touching the array, so no index from
  // the last frame can leak into the emptied batches_.
  ++round_;
  batchIndex_.clear();
  batches_.clear();
  for (auto& list : staging_) list.clear();
  instances_.clear();
}

void InstanceBatcher::Add(const Mesh& mesh, const Material& material, const glm::mat4& model,
                          const glm::vec4& color) {
  staging_[BatchOf(BatchKeyOf(mesh, material), mesh)].push_back({model, color});
}

uint32_t InstanceBatcher::BatchOf(const BatchKey& key, const Mesh& mesh) {
  // The top six bits pick one of the 64 slots. Offset and scale are left out of this hash, so the
  // full key comparison below must decide a hit.
  const uint64_t mixed = (key.meshId ^ (uint64_t{key.texture} << 32)) * 0x9E3779B97F4A7C15ULL;
  RecentBatch& recent = recent_[mixed >> 58];
  if (recent.round == round_ && recent.key == key) return recent.batch;
  auto [found, inserted] = batchIndex_.try_emplace(key, static_cast<uint32_t>(batches_.size()));
  if (inserted) {
    batches_.push_back({key, &mesh.unitMesh(), 0, 0});
    // staging_ never shrinks and may already have a list for this index from an earlier frame.
    if (staging_.size() < batches_.size()) staging_.emplace_back();
  }
  recent = {key, found->second, round_};
  return found->second;
}

void InstanceBatcher::Finish() {
  size_t total = 0;
  for (size_t i = 0; i < batches_.size(); ++i) total += staging_[i].size();
  instances_.clear();
  instances_.reserve(total);
  for (size_t i = 0; i < batches_.size(); ++i) {
    // Batches holding 3 and 2 instances start at 0 and 3.
    batches_[i].firstInstance = static_cast<uint32_t>(instances_.size());
    batches_[i].instanceCount = static_cast<uint32_t>(staging_[i].size());
    instances_.insert(instances_.end(), staging_[i].begin(), staging_[i].end());
  }
}

void SortBackToFront(std::vector<TransparentItem>& items) {
  std::stable_sort(
      items.begin(), items.end(),
      [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
}

std::vector<TransparentRun> MergeAdjacentRuns(const std::vector<TransparentItem>& sorted) {
  std::vector<TransparentRun> runs;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (!runs.empty()) {
      const TransparentItem& previous = sorted[i - 1];
      // Keys 7, 7, 9, 7 of one kind give the runs {0, 2}, {2, 1}, {3, 1}; merging the last 7 would
      // break the depth order.
      if (previous.kind == sorted[i].kind && previous.key == sorted[i].key) {
        ++runs.back().count;
        continue;
      }
    }
    runs.push_back({i, 1});
  }
  return runs;
}

}  // namespace engine
