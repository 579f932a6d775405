#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"

namespace engine {
namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : routines_(std::make_unique<RoutineScheduler>()), previous_(current) {
  current = this;
  clock_.SetTargetFrameRate(options.targetFrameRate);
  Random::InitState(options.seed);
  world_ = std::make_unique<World>();
  scenes_.beforeLoad = [this] {
    for (auto& service : services_) service->BeforeSceneLoad();
  };
  scenes_.afterLoad = [this] {
    for (auto& service : services_) service->AfterSceneLoad();
  };
}

Engine::~Engine() {
  for (auto& service : services_) service->Shutdown();
  // The world goes first: its OnDestroyed hooks still see the routines and the services.
  world_.reset();
  services_.clear();
  routines_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::InsertService(std::unique_ptr<EngineService> service) {
  const int order = service->order();
  auto at = std::find_if(services_.begin(), services_.end(),
                         [order](const auto& s) { return s->order() > order; });
  services_.insert(at, std::move(service));
}

void Engine::RunFrame(double realDeltaSeconds) {
  clock_.BeginFrame(realDeltaSeconds);
  for (auto& service : services_) service->BeginFrame();
  while (clock_.NextFixedStep()) {
    world_->RunFixedStepHooks();
    for (auto& service : services_) service->FixedStep();
  }
  clock_.EndFixedSteps();
  world_->RunStartedHooks();
  world_->RunFrameHooks();
  routines_->ResumeFrameRoutines();
  for (auto& service : services_) service->Animate();
  world_->RunLateFrameHooks();
  for (auto& service : services_) service->Render();
  routines_->ResumeEndOfFrameRoutines();
  world_->ProcessDestruction();
  scenes_.ProcessPendingLoad();
}

void Engine::RunFrames(long long count) {
  for (long long i = 0; i < count && !quitRequested_; ++i) RunFrame(virtualFrameTime());
}

}  // namespace engine
