#pragma once
// What the autoplay bot keeps an eye on: the enemies, pickups, chests and bosses in play. The
// game says when each appears and goes (Tarn::Helpers::Sightings), so a look costs a walk over
// these lists, not over the world. The lists keep the order things appeared in (a removal
// moves the last entry into the gap), so a seeded run looks at them in the same order each time.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "enemies/Boss/BossBehaviour.h"
#include "enemies/ChestBehaviour.h"
#include "enemies/EnemyBehaviour.h"
#include "foundations/Helpers/Sightings.h"
#include "progression/Currency3D.h"

namespace app {

template <class T>
class WatchList final : public Tarn::Helpers::Sightings<T>::Watcher {
 public:
  WatchList() { Tarn::Helpers::Sightings<T>::Watch(*this); }
  WatchList(const WatchList&) = delete;
  WatchList& operator=(const WatchList&) = delete;

  const std::vector<T*>& items() const { return items_; }

  void Appeared(T& object) override {
    if (!index_.emplace(&object, items_.size()).second) return;
    items_.push_back(&object);
  }
  void Gone(T& object) override {
    const auto found = index_.find(&object);
    if (found == index_.end()) return;
    const size_t slot = found->second;
    index_.erase(found);
    if (slot + 1 != items_.size()) {
      items_[slot] = items_.back();
      index_[items_[slot]] = slot;
    }
    items_.pop_back();
  }

 private:
  std::vector<T*> items_;
  std::unordered_map<T*, size_t> index_;
};

struct AutoplayLookout {
  WatchList<Enemy::EnemyBehaviour> enemies;
  WatchList<Currency3D> pickups;
  WatchList<Enemy::ChestBehaviour> chests;
  WatchList<Enemy::Boss::BossBehaviour> bosses;
};

}  // namespace app
