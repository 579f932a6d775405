#pragma once
// Enabled components the frame builder reads with their transform's world pose every frame
// (render groups, blob shadows), in the order they were enabled, each kept with its transform
// so a walk can ask for the ones ahead early: it waits mostly on their memory. Joining and
// leaving cost no search: each member keeps its place (T::listIndex_), a leaver's slot is
// blanked and the holes are closed once they are many. It must not change during a walk.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"
#include "engine/effects/DrawnPart.h"

namespace engine {

template <class T>
class PlacedComponentList {
 public:
  static constexpr size_t kNotListed = static_cast<size_t>(-1);

  void Add(T& item) {
    if (Contains(item)) return;
    item.listIndex_ = rows_.size();
    rows_.push_back({&item, &item.transform()});
    ++count_;
  }
  void Remove(T& item) {
    if (!Contains(item)) return;
    rows_[item.listIndex_] = {};
    item.listIndex_ = kNotListed;
    --count_;
    if (rows_.size() > 2 * count_ + 16) CloseHoles();
  }
  bool Contains(const T& item) const {
    return item.listIndex_ < rows_.size() && rows_[item.listIndex_].item == &item;
  }
  size_t Count() const { return count_; }

  template <class Visit>
  void Scan(Visit&& visit) const {
    VisitPrefetchingAhead<6>(rows_, Prefetch, [&](const Row& row) {
      if (row.item) visit(*row.item);
    });
  }

 private:
  struct Row {
    T* item = nullptr;  // null: a hole
    const Transform* transform = nullptr;
  };
  static void Prefetch(const Row& row) {
    if (!row.item) return;
    const char* self = reinterpret_cast<const char*>(row.item);
    __builtin_prefetch(self + sizeof(Component));  // the member's own values
    PrefetchObject(row.transform);
  }
  void CloseHoles() {
    std::erase_if(rows_, [](const Row& row) { return row.item == nullptr; });
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i].item->listIndex_ = i;
  }

  std::vector<Row> rows_;
  size_t count_ = 0;
};

}  // namespace engine
