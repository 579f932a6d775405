#pragma once
// The horde steering (engine-private): flow fields over the walk grid towards each destination
// cell, shared by every agent heading into that cell, plus separation on a spatial hash grid
// rebuilt each step. It replaces per-agent path corridors and velocity sampling, which is what
// lets thousands of agents chase one point within a fraction of a millisecond.
//
// One step:
//  1. each agent takes its desired velocity: straight at its destination when the line is clear
//     (always, on an arena without obstacles), else along its field; it stops at its stopping
//     distance without overshooting;
//  2. it gives up the part of that velocity that would run it into a neighbour within the
//     step (judged against the neighbour's own last velocity), so a crowd that has gathered
//     stops pushing instead of compressing, while a stream of agents keeps flowing; an agent
//     left with a mere fraction of its stride is blocked: it stands when several neighbours
//     hold it up and steps round a single one;
//  3. positions are integrated, remaining overlaps are projected apart (Gauss-Seidel passes
//     over the pairs; an agent against an edge does not give way, its neighbour does)
//     and every move is kept on the walk mask, sliding along edges.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/navigation/FlowField.h"
#include "engine/navigation/SpatialHashGrid.h"
#include "engine/navigation/SteeringBackend.h"

namespace engine {

class HordeSteering : public SteeringBackend {
 public:
  // Straight lines this short are checked on the mask instead of asking for a field, so an
  // agent near its destination (or told to stand where it is) never needs one.
  static constexpr float kDirectRange = 4.0f;
  // Flow fields cover the agents' bounding box and this many cells around it (and the target),
  // room for routes that swing out round an obstacle.
  static constexpr int kFieldMargin = 24;
  static constexpr int kSeparationPasses = 4;
  // Below this share of its desired speed left after yielding, an agent counts as blocked.
  static constexpr float kBlockedFraction = 0.2f;
  // A blocked agent stepping round a single neighbour does so at this share of its speed.
  static constexpr float kSidestepFraction = 0.5f;
  // The room a pair of agents on one spot is given: they never yield to each other.
  static constexpr float kNeverYields = std::numeric_limits<float>::infinity();

  using SteeringBackend::SteeringBackend;
  ~HordeSteering() override;

  void Reset(NavMesh& mesh, const WalkGrid& grid) override;
  void Added(int index) override;
  void Removing(int index) override;
  void Teleported(int index) override;
  void Step(float deltaTime) override;

  int flowFieldCount() const override { return fields_.fieldCount(); }
  long long flowFieldBuilds() const override { return fields_.buildCount(); }

 private:
  glm::vec2 DesiredVelocity(int index, float deltaTime);
  FlowField* FieldFor(int index, const glm::vec2& destination);
  void YieldToContacts(float deltaTime);
  void MeasureContacts(float deltaTime);
  // slot: the agent's place in the grid's order; agent: its index.
  void StandOrSidestep(size_t slot, uint32_t agent);
  void SeparateAndConstrain(const uint32_t* order);
  glm::vec2 KeepOnMask(const glm::vec2& from, const glm::vec2& to) const;

  const WalkGrid* grid_ = nullptr;
  FlowFieldCache fields_;
  std::vector<FlowField*> fieldOf_;  // index for index with the agents
  SpatialHashGrid hash_;
  CellWindow window_;                  // the window new fields cover this step
  std::vector<glm::vec2> positionOf_;  // in the agents' order
  std::vector<glm::vec2> desiredOf_;
  // Per-step copies in the grid's order (see SpatialHashGrid), compact so the pair loops
  // stay in cache.
  std::vector<glm::vec2> start_;
  std::vector<glm::vec2> next_;
  std::vector<glm::vec2> desired_;
  std::vector<glm::vec2> lastVelocity_;
  std::vector<glm::vec2> lastHeading_;
  std::vector<glm::vec2> wanted_;       // the velocity before yielding
  std::vector<uint8_t> blockers_;       // neighbours it had to yield to
  std::vector<glm::vec2> blockedFrom_;  // towards the last of them
  std::vector<float> radius_;
  std::vector<uint8_t> nearWall_;
  std::vector<SpatialHashGrid::Pair> pairs_;  // agents that may touch by the end of the step
  std::vector<SpatialHashGrid::Pair> overlapping_;
  // Pair for pair with pairs_: the unit direction from a to b and the closing speed the gap
  // between them leaves room for (the first two hold the offset while it is worked out).
  std::vector<float> normalX_;
  std::vector<float> normalZ_;
  std::vector<float> allowed_;
  std::vector<float> radiusA_;  // scratch: the pair's radii
  std::vector<float> radiusB_;
};

}  // namespace engine
