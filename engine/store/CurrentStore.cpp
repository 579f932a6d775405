/*
 * Hands out the store chosen by UseCurrentStore, or an in-memory one created on first need; the
 * chosen store is not owned and must outlive its use.
 */
#include "engine/store/CurrentStore.h"

#include <atomic>
#include <memory>

namespace engine {
namespace {

std::atomic<KeyValueStore*> chosenStore{nullptr};

KeyValueStore& FallbackStore() {
  static const std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  return *store;
}

}  // namespace

void UseCurrentStore(KeyValueStore* store) {
  chosenStore.store(store);
}

KeyValueStore& CurrentStore() {
  KeyValueStore* store = chosenStore.load();
  return store ? *store : FallbackStore();
}

}  // namespace engine
