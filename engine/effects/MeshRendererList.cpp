/*
 * Keeps rows packed in one array, where each row points to its renderer and that renderer's
 * rowIndex_ points back. Contains checks both directions, and Remove and Refresh rely on it before
 * touching a row.
 */
#include "engine/effects/MeshRendererList.h"

#include "engine/effects/MeshRenderer.h"

namespace engine {

void MeshRendererList::Add(MeshRenderer& renderer) {
  if (Contains(renderer)) return;
  renderer.rowIndex_ = items_.size();
  renderer.list_ = this;
  items_.push_back(renderer.Row());
}

void MeshRendererList::Remove(MeshRenderer& renderer) {
  if (!Contains(renderer)) return;
  const size_t row = renderer.rowIndex_;
  // For the last row this is a self-copy. The renderer's own index is reset only afterwards, or
  // the next line would overwrite it.
  items_[row] = items_.back();
  items_[row].renderer->rowIndex_ = row;
  items_.pop_back();
  renderer.rowIndex_ = MeshRenderer::kNotListed;
  renderer.list_ = nullptr;
}

bool MeshRendererList::Contains(const MeshRenderer& renderer) const {
  return renderer.list_ == this && renderer.rowIndex_ < items_.size() &&
         items_[renderer.rowIndex_].renderer == &renderer;
}

void MeshRendererList::Refresh(const MeshRenderer& renderer) {
  if (Contains(renderer)) items_[renderer.rowIndex_] = renderer.Row();
}

}  // namespace engine
