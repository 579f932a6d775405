#include "engine/navigation/CrowdSteering.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {

constexpr int kInitialCapacity = 64;
// A speed change takes effect at once, so the crowd may change velocity as fast as it likes.
constexpr float kInstantAcceleration = 1.0e4f;
constexpr float kTargetHalfExtents[3] = {2.0f, 4.0f, 2.0f};

dtCrowdAgentParams ParametersFor(const SteeringAgent& agent) {
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = NavMesh::kAgentHeight;
  params.maxAcceleration = kInstantAcceleration;
  params.maxSpeed = agent.speed;
  // Detour looks at no more than 32 agents in the query box and keeps the 6 nearest; in a packed
  // crowd a wider box fills up with far agents and the touching ones go unseen.
  params.collisionQueryRange = std::max(agent.radius * 3.0f, 1.0f);
  params.pathOptimizationRange = std::max(agent.radius * 30.0f, 5.0f);
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  return params;
}

}  // namespace

CrowdSteering::~CrowdSteering() {
  dtFreeCrowd(crowd_);
}

void CrowdSteering::Reset(NavMesh& mesh, const WalkGrid& /*grid*/) {
  mesh_ = &mesh;
  slots_.clear();
  Recreate(kInitialCapacity, std::max(mesh.settings().agentRadius, 0.1f));
}

void CrowdSteering::Recreate(int capacity, float maxRadius) {
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  capacity_ = capacity;
  maxRadius_ = maxRadius;
  if (!mesh_ || !mesh_->detourMesh()) return;
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity_, maxRadius_, mesh_->detourMesh())) {
    Log::Error("navigation: Detour could not make a crowd of " + std::to_string(capacity_));
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  for (Slot& slot : slots_) slot = Slot{};
  for (size_t i = 0; i < slots_.size(); ++i) Join(static_cast<int>(i));
}

void CrowdSteering::Join(int index) {
  Slot& slot = slots_[static_cast<size_t>(index)];
  const SteeringAgent& agent = agents_[static_cast<size_t>(index)];
  const dtCrowdAgentParams params = ParametersFor(agent);
  slot = Slot{};
  const glm::vec3 at = mesh_->ToDetour(agent.position);
  slot.crowdIndex = crowd_ ? crowd_->addAgent(&at.x, &params) : -1;
  slot.speed = agent.speed;
  slot.radius = agent.radius;
}

void CrowdSteering::Added(int index) {
  slots_.emplace_back();
  const SteeringAgent& agent = agents_[static_cast<size_t>(index)];
  if (static_cast<int>(slots_.size()) > capacity_ || agent.radius > maxRadius_) {
    // Rebuilding re-adds every agent, this one included.
    Recreate(std::max(capacity_, 1) * (static_cast<int>(slots_.size()) > capacity_ ? 2 : 1),
             std::max(maxRadius_, agent.radius));
    return;
  }
  Join(index);
}

void CrowdSteering::Removing(int index) {
  const Slot& slot = slots_[static_cast<size_t>(index)];
  if (crowd_ && slot.crowdIndex >= 0) crowd_->removeAgent(slot.crowdIndex);
  slots_[static_cast<size_t>(index)] = slots_.back();
  slots_.pop_back();
}

void CrowdSteering::Teleported(int index) {
  Slot& slot = slots_[static_cast<size_t>(index)];
  if (crowd_ && slot.crowdIndex >= 0) crowd_->removeAgent(slot.crowdIndex);
  agents_[static_cast<size_t>(index)].velocity = glm::vec3(0.0f);
  Join(index);
}

void CrowdSteering::SyncParameters(int index) {
  Slot& slot = slots_[static_cast<size_t>(index)];
  const SteeringAgent& agent = agents_[static_cast<size_t>(index)];
  if (slot.speed == agent.speed && slot.radius == agent.radius) return;
  if (agent.radius > maxRadius_) {
    Recreate(capacity_, agent.radius);
    return;
  }
  const dtCrowdAgentParams params = ParametersFor(agent);
  crowd_->updateAgentParameters(slot.crowdIndex, &params);
  slot.speed = agent.speed;
  slot.radius = agent.radius;
}

void CrowdSteering::SyncTarget(int index) {
  Slot& slot = slots_[static_cast<size_t>(index)];
  const SteeringAgent& agent = agents_[static_cast<size_t>(index)];
  const glm::vec2 offset(agent.destination.x - agent.position.x,
                         agent.destination.z - agent.position.z);
  const float distance = glm::length(offset);
  if (!agent.hasDestination || distance <= agent.stoppingDistance) {
    if (slot.moving) crowd_->resetMoveTarget(slot.crowdIndex);
    slot.moving = false;
    return;
  }
  // Re-planning is the crowd's dearest call: a far agent is not re-aimed for every small move
  // of its target, only once the target has moved by a tenth of the way.
  const float replan = std::max(0.5f, 0.1f * distance);
  if (slot.moving && glm::length(agent.destination - slot.requested) <= replan) return;
  dtPolyRef ref = 0;
  float nearest[3];
  const glm::vec3 target = mesh_->ToDetour(agent.destination);
  crowd_->getNavMeshQuery()->findNearestPoly(&target.x, kTargetHalfExtents, crowd_->getFilter(0),
                                             &ref, nearest);
  if (!ref) {
    if (slot.moving) crowd_->resetMoveTarget(slot.crowdIndex);
    slot.moving = false;
    return;
  }
  crowd_->requestMoveTarget(slot.crowdIndex, ref, nearest);
  slot.moving = true;
  slot.requested = agent.destination;
}

// Detour resolves collisions softly: each agent moves by the average of its contacts' pushes,
// and two agents on the very same spot are parted by a hundredth of their speed. In a packed
// crowd that lets agents sink into each other and pairs stack up for good, so whatever overlap
// the crowd leaves is projected apart here, over the neighbour lists the crowd already has.
void CrowdSteering::ProjectOverlaps() {
  constexpr int kPasses = 4;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const Slot& slot : slots_) {
      if (slot.crowdIndex < 0) continue;
      dtCrowdAgent* agent = crowd_->getEditableAgent(slot.crowdIndex);
      for (int n = 0; n < agent->nneis; ++n) {
        const int other = agent->neis[n].idx;
        if (other <= slot.crowdIndex) continue;
        dtCrowdAgent* neighbour = crowd_->getEditableAgent(other);
        float dx = neighbour->npos[0] - agent->npos[0];
        float dz = neighbour->npos[2] - agent->npos[2];
        const float minimum = agent->params.radius + neighbour->params.radius;
        const float distanceSquared = dx * dx + dz * dz;
        if (distanceSquared >= minimum * minimum) continue;
        float distance = std::sqrt(distanceSquared);
        if (distance < 1e-5f) {
          const float angle =
              static_cast<float>((slot.crowdIndex * 7919 + other * 104729) % 6283) * 0.001f;
          dx = std::cos(angle);
          dz = std::sin(angle);
          distance = 1.0f;
        }
        const float push = 0.5f * (minimum - std::sqrt(distanceSquared)) / distance;
        agent->npos[0] -= dx * push;
        agent->npos[2] -= dz * push;
        neighbour->npos[0] += dx * push;
        neighbour->npos[2] += dz * push;
      }
    }
  }
}

void CrowdSteering::Step(float deltaTime) {
  if (!crowd_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].crowdIndex < 0) continue;
    SyncParameters(static_cast<int>(i));
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].crowdIndex < 0) continue;
    SyncTarget(static_cast<int>(i));
  }
  crowd_->update(deltaTime, nullptr);
  ProjectOverlaps();
  const float ground = mesh_->settings().groundHeight;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].crowdIndex < 0) continue;
    const dtCrowdAgent* crowdAgent = crowd_->getAgent(slots_[i].crowdIndex);
    SteeringAgent& agent = agents_[i];
    agent.position = glm::vec3(crowdAgent->npos[0], ground, crowdAgent->npos[2]);
    agent.velocity = glm::vec3(crowdAgent->vel[0], 0.0f, crowdAgent->vel[2]);
    agent.heading = agent.velocity;
  }
}

}  // namespace engine
