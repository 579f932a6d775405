#pragma once
// The engine: world, clock, routines, scenes and backends, and the frame loop that drives
// them in a fixed order (see Component.h). One engine is current at a time; tests make their
// own and drop it at the end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

struct EngineOptions {
  uint64_t seed = 0x5eed;
  int targetFrameRate = 60;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  World& world() { return *world_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneManager& scenes() { return scenes_; }

  // Services run by their order() (see EngineService.h); the engine owns them.
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& added = *service;
    InsertService(std::move(service));
    return added;
  }
  // The service of type T, made and added on first use (for backends every run needs).
  template <class T>
  T& ServiceOrAdd() {
    if (T* found = FindService<T>()) return *found;
    return AddService(std::make_unique<T>());
  }
  // Hot paths ask for a service many times a frame, so each type's answer is kept in a slot
  // of its own until the next service is added.
  template <class T>
  T* FindService() const {
    const size_t slot = ServiceSlotOf<T>();
    if (slot < serviceSlots_.size() && serviceSlots_[slot].known) {
      return static_cast<T*>(serviceSlots_[slot].service);
    }
    T* found = nullptr;
    for (const auto& service : services_) {
      if ((found = dynamic_cast<T*>(service.get()))) break;
    }
    RememberService(slot, found);
    return found;
  }

  // One frame of `realDeltaSeconds` of real (or virtual) time.
  void RunFrame(double realDeltaSeconds);
  // Headless: frames of 1 / target frame rate on the virtual clock.
  void RunFrames(long long count);
  double virtualFrameTime() const { return 1.0 / clock_.targetFrameRate(); }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  static size_t NextServiceSlot();
  template <class T>
  static size_t ServiceSlotOf() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  struct ServiceSlot {
    void* service = nullptr;  // the T* itself, adjusted for T's place in the service
    bool known = false;
  };
  void RememberService(size_t slot, void* service) const;
  void InsertService(std::unique_ptr<EngineService> service);
  void ForEachService(void (EngineService::*phase)());

  Clock clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::unique_ptr<EngineService>> services_;
  mutable std::vector<ServiceSlot> serviceSlots_;
  SceneManager scenes_;
  std::unique_ptr<World> world_;
  Engine* previous_ = nullptr;
  bool quitRequested_ = false;
};

// Shorthands for the current engine.
inline Clock& Time() {
  return Engine::Current().clock();
}
inline World& CurrentWorld() {
  return Engine::Current().world();
}
inline SceneManager& Scenes() {
  return Engine::Current().scenes();
}
inline SceneObject& CreateObject(std::string name, Transform* parent = nullptr) {
  return CurrentWorld().CreateObject(std::move(name), parent);
}
inline void Destroy(Object& object) {
  CurrentWorld().Destroy(object);
}
inline void DestroyImmediate(Object& object) {
  CurrentWorld().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(SceneObject& object) {
  CurrentWorld().MarkSurviveSceneLoads(object);
}

}  // namespace engine
