#pragma once
// What the navigation service asks of a steering backend (engine-private). The service keeps
// the agents that stand on the mesh in one dense array and tells the backend about every
// change to it, so the backend's own per-agent state stays index for index beside it.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class NavMesh;
class WalkGrid;

struct SteeringAgent {
  glm::vec3 position{0.0f};  // on the mesh surface
  glm::vec3 velocity{0.0f};  // its movement over the last step, per second
  glm::vec3 heading{0.0f};   // the way it walked, without the pushes of its neighbours
  glm::vec3 destination{0.0f};
  float speed = 0.0f;
  float radius = 0.0f;
  float stoppingDistance = 0.0f;
  bool hasDestination = false;
};

class SteeringBackend {
 public:
  explicit SteeringBackend(std::vector<SteeringAgent>& agents) : agents_(agents) {}
  virtual ~SteeringBackend() = default;
  SteeringBackend(const SteeringBackend&) = delete;
  SteeringBackend& operator=(const SteeringBackend&) = delete;

  // A new mesh; the service has dropped every agent and adds them again afterwards.
  virtual void Reset(NavMesh& mesh, const WalkGrid& grid) = 0;
  // agents_[index] was just appended; the backend may move it onto its own walkable set.
  virtual void Added(int index) = 0;
  // agents_[index] is about to be overwritten by the last agent, which is then dropped.
  virtual void Removing(int index) = 0;
  // agents_[index].position was set from outside (a warp or a move of its transform).
  virtual void Teleported(int index) = 0;
  virtual void Step(float deltaTime) = 0;

  virtual int flowFieldCount() const { return 0; }
  virtual long long flowFieldBuilds() const { return 0; }

 protected:
  std::vector<SteeringAgent>& agents_;
};

}  // namespace engine
