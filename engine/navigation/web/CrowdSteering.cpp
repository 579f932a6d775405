// The browser build has no DetourCrowd: the comparison backend steers as the horde does, and
// says so once.
#include "engine/navigation/CrowdSteering.h"

#include "engine/core/Log.h"
#include "engine/navigation/HordeSteering.h"

// Defined at global scope to complete the type behind crowd_; it only wraps the horde backend,
// built on the same agent array.
class dtCrowd {
 public:
  explicit dtCrowd(std::vector<engine::SteeringAgent>& agents) : horde(agents) {}
  engine::HordeSteering horde;
};

namespace engine {
namespace {

// Takes the pointer by reference so the first call through any method creates the crowd and stores
// it; later calls find it set and log nothing.
dtCrowd& Crowd(dtCrowd*& crowd, std::vector<SteeringAgent>& agents) {
  if (!crowd) {
    Log::Info("navigation: this build has no DetourCrowd; the horde steering stands in");
    crowd = new dtCrowd(agents);
  }
  return *crowd;
}

}  // namespace

// crowd_ is owned here, and may still be null if no method was called.
CrowdSteering::~CrowdSteering() {
  delete crowd_;
}

void CrowdSteering::Reset(NavMesh& mesh, const WalkGrid& grid) {
  Crowd(crowd_, agents_).horde.Reset(mesh, grid);
}
void CrowdSteering::Added(int index) {
  Crowd(crowd_, agents_).horde.Added(index);
}
void CrowdSteering::Removing(int index) {
  Crowd(crowd_, agents_).horde.Removing(index);
}
void CrowdSteering::Teleported(int index) {
  Crowd(crowd_, agents_).horde.Teleported(index);
}
void CrowdSteering::Step(float deltaTime) {
  Crowd(crowd_, agents_).horde.Step(deltaTime);
}

}  // namespace engine
