#pragma once
// The components that run one per-frame hook, in creation order. Only components that can run
// it are listed: one joins when it has started and is enabled on an active object, and leaves
// when the walk next reaches it disabled, destroyed or leaving the hook alone. A frame with
// thousands of pooled or idle objects then walks only the few thousand that do something.
//
// A walk calls exactly what a walk over every component would: each member enabled when the
// walk reaches it, in creation order, including one that rejoined during the walk ahead of it,
// and none made during the walk.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class HookList {
 public:
  explicit HookList(unsigned char hookBit) : hookBit_(hookBit) {}

  void Join(Component& component);
  // Calls `call(component)` for each member that can run, in creation order. Components whose
  // order is at or after `madeFrom` were made during the walk's phase and wait for the next.
  template <class Call>
  void Walk(uint64_t madeFrom, Call&& call);
  bool walking() const { return walking_; }
  // Forgets destroyed components before their memory goes (never during a walk).
  void DropDestroyed();

 private:
  static constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();

  static bool CanRun(const Component& component) {
    return !component.IsDestroyed() && component.started_ && component.enabledHookDone_;
  }
  void Leave(Component& component) {
    component.hookLists_ &= static_cast<unsigned char>(~hookBit_);
  }
  // True while the component stays listed.
  template <class Call>
  bool Visit(Component& component, uint64_t madeFrom, Call& call);
  // Visits, in order, the joiners the walk has not yet reached whose order is below `limit`.
  template <class Call>
  void VisitJoinersBefore(uint64_t limit, uint64_t madeFrom, Call& call);
  uint64_t EarliestJoinerAhead() const;
  void MergeJoiners();

  unsigned char hookBit_;
  std::vector<Component*> members_;  // creation order
  std::vector<Component*> joining_;  // joined since the last walk began, any order
  std::vector<Component*> scratch_;
  bool walking_ = false;
  uint64_t reached_ = 0;          // during a walk: order of the last component reached
  uint64_t joinerAhead_ = kNone;  // during a walk: earliest joiner not yet reached
};

template <class Call>
bool HookList::Visit(Component& component, uint64_t madeFrom, Call& call) {
  if (!CanRun(component)) {
    Leave(component);
    return false;
  }
  if (component.order_ >= madeFrom) return true;
  call(component);
  if (component.unusedHooks_ & hookBit_) {
    Leave(component);
    return false;
  }
  return true;
}

template <class Call>
void HookList::VisitJoinersBefore(uint64_t limit, uint64_t madeFrom, Call& call) {
  while (joinerAhead_ < limit) {
    size_t at = 0;
    while (joining_[at]->order_ != joinerAhead_) ++at;
    reached_ = joinerAhead_;
    // Visiting may append joiners, never remove them, so `at` stays valid.
    if (!Visit(*joining_[at], madeFrom, call))
      joining_.erase(joining_.begin() + static_cast<std::ptrdiff_t>(at));
    joinerAhead_ = EarliestJoinerAhead();
  }
}

template <class Call>
void HookList::Walk(uint64_t madeFrom, Call&& call) {
  if (walking_) return;  // a hook running the phase again would see a list half compacted
  MergeJoiners();
  walking_ = true;
  reached_ = 0;
  joinerAhead_ = kNone;
  size_t kept = 0;
  for (size_t i = 0; i < members_.size(); ++i) {
    Component* component = members_[i];
    if (joinerAhead_ < component->order_) VisitJoinersBefore(component->order_, madeFrom, call);
    reached_ = component->order_;
    if (Visit(*component, madeFrom, call)) members_[kept++] = component;
  }
  VisitJoinersBefore(kNone, madeFrom, call);
  members_.resize(kept);
  walking_ = false;
}

}  // namespace engine
