#pragma once
// The enabled components a service drives each frame, in the order they were enabled.
// Components join in OnEnabled and leave in OnDisabled; a component may leave (or another
// join) while the service is walking the list, e.g. a rig that destroys an object, so removal
// only blanks the slot and the list is compacted once the walk is over.
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
 public:
  void Add(T& item) {
    if (!positions_.try_emplace(&item, items_.size()).second) return;
    items_.push_back(&item);
  }
  // Blanks the member's slot, so the others keep their order and a walk its place; the holes
  // are closed at the end of a walk or once they are as many as the members.
  void Remove(T& item) {
    const auto found = positions_.find(&item);
    if (found == positions_.end()) return;
    items_[found->second] = nullptr;
    positions_.erase(found);
    if (walking_ == 0 && items_.size() > 2 * positions_.size() + 16) CloseHoles();
  }
  bool Contains(const T& item) const { return positions_.count(const_cast<T*>(&item)) > 0; }

  // Visits the members present when the walk began that are still members.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walking_;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
      if (T* item = items_[i]) visit(*item);
    }
    if (--walking_ == 0 && items_.size() > positions_.size()) CloseHoles();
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
    live.reserve(positions_.size());
    for (T* item : items_) {
      if (item) live.push_back(item);
    }
    return live;
  }
  size_t Count() const { return positions_.size(); }

 private:
  void CloseHoles() {
    std::erase(items_, nullptr);
    for (size_t i = 0; i < items_.size(); ++i) positions_[items_[i]] = i;
  }

  std::vector<T*> items_;
  // Where each member sits in items_, so joining and leaving cost no walk of the list.
  std::unordered_map<T*, size_t> positions_;
  int walking_ = 0;
};

}  // namespace engine
