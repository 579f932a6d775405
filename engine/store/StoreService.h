#pragma once
// Plugs the save store into the frame loop: its write queue is drained before every scene
// load and at shutdown, so a stage change or a clean exit never leaves a set behind.
#include <memory>

#include "engine/core/EngineService.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class StoreService : public EngineService {
 public:
  explicit StoreService(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}
  KeyValueStore& store() { return *store_; }
  int order() const override { return service_order::kStore; }

  void Render() override { store_->CommitAtFrameEnd(); }
  void BeforeSceneLoad() override { store_->Flush(); }
  void Shutdown() override { store_->Flush(); }

 private:
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
