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
  scenes_.beforeLoad = [this] { ForEachService(&EngineService::BeforeSceneLoad); };
  scenes_.afterLoad = [this] { ForEachService(&EngineService::AfterSceneLoad); };
}

Engine::~Engine() {
  ForEachService(&EngineService::Shutdown);
  // The world goes first: its OnDestroyed hooks still see the routines and the services.
  world_.reset();
  services_.clear();
  serviceSlots_.clear();
  routines_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

// A phase walks a snapshot: a hook may add a service on first use (ServiceOrAdd) mid-phase,
// which would otherwise move the vector under the loop. The newcomer joins from the next phase.
void Engine::ForEachService(void (EngineService::*phase)()) {
  std::vector<EngineService*> snapshot;
  snapshot.reserve(services_.size());
  for (const auto& service : services_) snapshot.push_back(service.get());
  for (EngineService* service : snapshot) (service->*phase)();
}

size_t Engine::NextServiceSlot() {
  static size_t next = 0;
  return next++;
}

void Engine::RememberService(size_t slot, void* service) const {
  if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1);
  serviceSlots_[slot] = {service, true};
}

void Engine::InsertService(std::unique_ptr<EngineService> service) {
  // A newcomer may be the answer to a type that had none, or a nearer one.
  serviceSlots_.clear();
  const int order = service->order();
  auto at = std::find_if(services_.begin(), services_.end(),
                         [order](const auto& s) { return s->order() > order; });
  services_.insert(at, std::move(service));
}

void Engine::RunFrame(double realDeltaSeconds) {
  clock_.BeginFrame(realDeltaSeconds);
  ForEachService(&EngineService::BeginFrame);
  while (clock_.NextFixedStep()) {
    world_->RunFixedStepHooks();
    ForEachService(&EngineService::FixedStep);
  }
  clock_.EndFixedSteps();
  world_->RunStartedHooks();
  world_->RunFrameHooks();
  routines_->ResumeFrameRoutines();
  ForEachService(&EngineService::Animate);
  world_->RunLateFrameHooks();
  ForEachService(&EngineService::Render);
  routines_->ResumeEndOfFrameRoutines();
  world_->ProcessDestruction();
  scenes_.ProcessPendingLoad();
}

void Engine::RunFrames(long long count) {
  for (long long i = 0; i < count && !quitRequested_; ++i) RunFrame(virtualFrameTime());
}

}  // namespace engine
