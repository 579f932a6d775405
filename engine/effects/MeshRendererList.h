#pragma once
// The mesh renderers the frame builder walks one by one (those of no render group): adding and
// removing cost no search (each renderer keeps its place in the list), and the walk asks for
// the renderers a few places ahead early, since it waits mostly on their memory. The order is
// not kept: removing one moves the last into its place. It must not change during a walk.
#include <cstddef>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/effects/DrawnPart.h"

namespace engine {

class MeshRenderer;

class MeshRendererList {
 public:
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  bool Contains(const MeshRenderer& renderer) const;
  size_t Count() const { return items_.size(); }
  // A listed renderer's mesh, material or drawing state changed.
  void Refresh(const MeshRenderer& renderer);

  // Visits the rows of the listed renderers.
  template <class Visit>
  void Scan(Visit&& visit) const {
    VisitPrefetchingAhead<4>(
        items_, [](const DrawnPart& part) { part.Prefetch(); }, visit);
  }

 private:
  std::vector<DrawnPart> items_;
};

}  // namespace engine
