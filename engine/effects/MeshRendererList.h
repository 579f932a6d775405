#pragma once
// The mesh renderers the frame builder walks one by one (those of no render group): adding and
// removing cost no search (each renderer keeps its place in the list), and the walk asks for
// the renderers a few places ahead early, since it waits mostly on their memory. The order is
// not kept: removing one moves the last into its place. It must not change during a walk.
#include <cstddef>
#include <vector>

namespace engine {

class MeshRenderer;

class MeshRendererList {
 public:
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  bool Contains(const MeshRenderer& renderer) const;
  size_t Count() const { return items_.size(); }

  template <class Visit>
  void Scan(Visit&& visit) const {
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (i + kAhead < items_.size()) __builtin_prefetch(items_[i + kAhead]);
      visit(*items_[i]);
    }
  }

 private:
  std::vector<MeshRenderer*> items_;
};

}  // namespace engine
