#include "engine/effects/MeshRendererList.h"

#include "engine/effects/MeshRenderer.h"

namespace engine {

void MeshRendererList::Add(MeshRenderer& renderer) {
  if (Contains(renderer)) return;
  renderer.listIndex_ = items_.size();
  items_.push_back(&renderer);
}

void MeshRendererList::Remove(MeshRenderer& renderer) {
  if (!Contains(renderer)) return;
  MeshRenderer* last = items_.back();
  items_[renderer.listIndex_] = last;
  last->listIndex_ = renderer.listIndex_;
  items_.pop_back();
  renderer.listIndex_ = MeshRenderer::kNotListed;
}

bool MeshRendererList::Contains(const MeshRenderer& renderer) const {
  return renderer.listIndex_ < items_.size() && items_[renderer.listIndex_] == &renderer;
}

}  // namespace engine
