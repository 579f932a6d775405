#pragma once
// The enabled render groups in the order they were enabled, each with its transform, so the
// frame builder's cull test can ask for the groups ahead early (it waits mostly on their
// memory). Joining and leaving cost no search: each group keeps its place, a leaver's slot is
// blanked and the holes are closed once they are many. It must not change during a walk.
#include <cstddef>
#include <vector>

namespace engine {

class RenderGroup;
class Transform;

class RenderGroupList {
 public:
  void Add(RenderGroup& group);
  void Remove(RenderGroup& group);
  bool Contains(const RenderGroup& group) const;
  size_t Count() const { return count_; }

  template <class Visit>
  void Scan(Visit&& visit) const {
    constexpr size_t kAhead = 4;
    const size_t size = rows_.size();
    for (size_t i = 0; i < size; ++i) {
      if (i + kAhead < size) Prefetch(rows_[i + kAhead]);
      if (rows_[i].group) visit(*rows_[i].group);
    }
  }

 private:
  struct Row {
    RenderGroup* group = nullptr;  // null: a hole
    const Transform* transform = nullptr;
  };
  static void Prefetch(const Row& row);
  void CloseHoles();

  std::vector<Row> rows_;
  size_t count_ = 0;
};

}  // namespace engine
