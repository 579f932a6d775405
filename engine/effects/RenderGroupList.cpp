/*
 * Keeps an array of rows and each group's index into it in step. Add appends, Remove blanks a
 * slot, and CloseHoles packs the array and renumbers what is left. Contains compares the row's own
 * pointer too, so a stale index counts as not listed.
 */
#include "engine/effects/RenderGroupList.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/effects/RenderGroup.h"

namespace engine {

void RenderGroupList::Add(RenderGroup& group) {
  if (Contains(group)) return;
  group.listIndex_ = rows_.size();
  rows_.push_back({&group, &group.transform()});
  ++count_;
}

void RenderGroupList::Remove(RenderGroup& group) {
  if (!Contains(group)) return;
  rows_[group.listIndex_] = {};
  group.listIndex_ = RenderGroup::kNotListed;
  --count_;
  // With 10 groups left, 36 rows are tolerated and 37 are packed, which spreads the cost of
  // packing over many removals.
  if (rows_.size() > 2 * count_ + 16) CloseHoles();
}

bool RenderGroupList::Contains(const RenderGroup& group) const {
  return group.listIndex_ < rows_.size() && rows_[group.listIndex_].group == &group;
}

void RenderGroupList::CloseHoles() {
  std::erase_if(rows_, [](const Row& row) { return row.group == nullptr; });
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i].group->listIndex_ = i;
}

void RenderGroupList::Prefetch(const Row& row) {
  if (!row.group) return;
  __builtin_prefetch(&row.group->center);
  const char* pose = reinterpret_cast<const char*>(row.transform);
  __builtin_prefetch(pose);
  __builtin_prefetch(pose + 64);
  __builtin_prefetch(pose + 160);
}

}  // namespace engine
