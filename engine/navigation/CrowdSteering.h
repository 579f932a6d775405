#pragma once
// The DetourCrowd variant of the steering (engine-private), kept to compare against the horde:
// per-agent path corridors, velocity-sampling obstacle avoidance and separation, all Detour's.
// It handles a few dozen agents well and costs several milliseconds for a thousand.
#include <vector>

#include "engine/navigation/SteeringBackend.h"

class dtCrowd;

namespace engine {

class CrowdSteering : public SteeringBackend {
 public:
  using SteeringBackend::SteeringBackend;
  ~CrowdSteering() override;

  void Reset(NavMesh& mesh, const WalkGrid& grid) override;
  void Added(int index) override;
  void Removing(int index) override;
  void Teleported(int index) override;
  void Step(float deltaTime) override;

 private:
  struct Slot {
    int crowdIndex = -1;
    float speed = -1.0f;
    float radius = -1.0f;
    bool moving = false;
    glm::vec3 requested{0.0f};
  };

  // Detour's crowd has a fixed capacity and radius bound; it is rebuilt larger when outgrown.
  void Recreate(int capacity, float maxRadius);
  void Join(int index);
  void SyncParameters(int index);
  void SyncTarget(int index);
  void ProjectOverlaps();

  NavMesh* mesh_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  float maxRadius_ = 0.0f;
  std::vector<Slot> slots_;
};

}  // namespace engine
