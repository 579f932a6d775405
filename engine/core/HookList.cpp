#include "engine/core/HookList.h"

#include <algorithm>

namespace engine {

void HookList::Join(Component& component) {
  if ((component.unusedHooks_ | component.hookLists_) & hookBit_) return;
  component.hookLists_ |= hookBit_;
  joining_.push_back(&component);
  if (walking_ && component.order_ > reached_)
    joinerAhead_ = std::min(joinerAhead_, component.order_);
}

uint64_t HookList::EarliestJoinerAhead() const {
  uint64_t earliest = kNone;
  for (const Component* joiner : joining_) {
    if (joiner->order_ > reached_) earliest = std::min(earliest, joiner->order_);
  }
  return earliest;
}

void HookList::MergeJoiners() {
  if (joining_.empty()) return;
  const auto earlierMade = [](const Component* a, const Component* b) {
    return a->order_ < b->order_;
  };
  std::sort(joining_.begin(), joining_.end(), earlierMade);
  // Components made since the last walk all come after the members: no merge needed.
  if (members_.empty() || members_.back()->order_ < joining_.front()->order_) {
    members_.insert(members_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    return;
  }
  scratch_.clear();
  scratch_.reserve(members_.size() + joining_.size());
  std::merge(members_.begin(), members_.end(), joining_.begin(), joining_.end(),
             std::back_inserter(scratch_), earlierMade);
  members_.swap(scratch_);
  joining_.clear();
}

void HookList::DropDestroyed() {
  const auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
  std::erase_if(members_, destroyed);
  std::erase_if(joining_, destroyed);
}

}  // namespace engine
