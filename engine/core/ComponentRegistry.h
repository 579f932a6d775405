#pragma once
// The enabled components a service drives each frame, in the order they were enabled.
// Components join in OnEnabled and leave in OnDisabled; a component may leave (or another
// join) while the service is walking the list, e.g. a rig that destroys an object, so removal
// only blanks the slot and the list is compacted once the walk is over.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
 public:
  void Add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
  }
  void Remove(T& item) {
    auto found = std::find(items_.begin(), items_.end(), &item);
    if (found == items_.end()) return;
    if (walking_ > 0) {
      *found = nullptr;
    } else {
      items_.erase(found);
    }
  }
  bool Contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), &item) != items_.end();
  }

  // Visits the members present when the walk began that are still members.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walking_;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
      if (T* item = items_[i]) visit(*item);
    }
    if (--walking_ == 0) std::erase(items_, nullptr);
  }

  // A read-only look at the members; the visitor must not make any join or leave.
  template <class Visit>
  void Scan(Visit&& visit) const {
    for (T* item : items_) {
      if (item) visit(*item);
    }
  }
  template <class Predicate>
  T* FindFirst(Predicate&& predicate) const {
    for (T* item : items_) {
      if (item && predicate(*item)) return item;
    }
    return nullptr;
  }

  // A snapshot of the members, in enable order.
  std::vector<T*> Items() const {
    std::vector<T*> live;
    for (T* item : items_) {
      if (item) live.push_back(item);
    }
    return live;
  }
  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(items_.begin(), items_.end(), [](const T* item) { return item != nullptr; }));
  }

 private:
  std::vector<T*> items_;
  int walking_ = 0;
};

}  // namespace engine
