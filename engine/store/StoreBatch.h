#pragma once
// Groups writes that belong together: every set and delete on `store` while a StoreBatch lives
// reaches the file in one committed transaction, so a kill or a power cut leaves all of them or
// none. Batches nest; only the outermost one commits. Reads see each set at once, as always.
//
//   {
//     engine::StoreBatch batch(store);
//     store.SetInt("fakeLevel", 3);
//     store.SetInt("lastPlayedLevel", 3);
//   }  // both committed together from here on
#include "engine/store/KeyValueStore.h"

namespace engine {

class StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore& store) : store_(&store) { store_->BeginBatch(); }
  ~StoreBatch() {
    if (store_) store_->EndBatch();
  }
  StoreBatch(StoreBatch&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;
  StoreBatch& operator=(StoreBatch&&) = delete;

 private:
  KeyValueStore* store_;
};

}  // namespace engine
