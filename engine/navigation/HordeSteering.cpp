#include "engine/navigation/HordeSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/WalkGrid.h"

namespace engine {
namespace {

inline glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.z};
}

// Two agents on the very same spot still need a way apart; derive one from their indices.
glm::vec2 TieBreakDirection(int a, int b) {
  const float angle = static_cast<float>((a * 2654435761u + b * 40503u) % 6283u) * 0.001f;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace

HordeSteering::~HordeSteering() = default;

void HordeSteering::Reset(NavMesh& /*mesh*/, const WalkGrid& grid) {
  grid_ = &grid;
  fields_.Reset(&grid);
  fieldOf_.clear();
}

void HordeSteering::Added(int index) {
  SteeringAgent& agent = agents_[static_cast<size_t>(index)];
  const glm::vec2 placed = grid_->ClampToWalkable(Flat(agent.position));
  agent.position.x = placed.x;
  agent.position.z = placed.y;
  fieldOf_.push_back(nullptr);
}

void HordeSteering::Removing(int index) {
  fields_.Release(fieldOf_[static_cast<size_t>(index)]);
  fieldOf_[static_cast<size_t>(index)] = fieldOf_.back();
  fieldOf_.pop_back();
}

void HordeSteering::Teleported(int index) {
  SteeringAgent& agent = agents_[static_cast<size_t>(index)];
  const glm::vec2 placed = grid_->ClampToWalkable(Flat(agent.position));
  agent.position.x = placed.x;
  agent.position.z = placed.y;
  agent.velocity = glm::vec3(0.0f);
}

FlowField* HordeSteering::FieldFor(int index, const glm::vec2& destination) {
  FlowField*& field = fieldOf_[static_cast<size_t>(index)];
  const int cell = grid_->CellOf(destination.x, destination.y);
  if (field && field->targetCell() == cell) {
    fields_.Touch(*field);
    return field;
  }
  // Until the new cell's field is built, the old one still leads roughly the right way.
  if (FlowField* fresh = fields_.Acquire(cell, window_)) {
    fields_.Release(field);
    field = fresh;
  }
  return field;
}

glm::vec2 HordeSteering::DesiredVelocity(int index, float deltaTime) {
  const SteeringAgent& agent = agents_[static_cast<size_t>(index)];
  if (!agent.hasDestination || agent.speed <= 0.0f) return glm::vec2(0.0f);
  const glm::vec2 position = Flat(agent.position);
  const glm::vec2 destination = Flat(agent.destination);
  const glm::vec2 toDestination = destination - position;
  const float distance = glm::length(toDestination);
  const float remaining = distance - agent.stoppingDistance;
  if (remaining <= 0.0f || distance < 1e-5f) return glm::vec2(0.0f);
  glm::vec2 direction = toDestination / distance;
  if (grid_->hasObstacles() &&
      !(distance <= kDirectRange && grid_->LineWalkable(position, destination))) {
    if (FlowField* field = FieldFor(index, destination)) {
      const int cell = grid_->CellOf(position.x, position.y);
      const uint8_t code = field->Code(cell);
      // Straight on for now; the field takes the agent in at its next build.
      if (code == FlowField::kOutside) fields_.Widen(*field, window_);
      if (code < FlowField::kStraight) {
        // Aiming at the next cell's centre rather than along the bare step keeps an agent that
        // stands in the blocked part of its cell from pressing into the obstacle's corner.
        const glm::vec2 next =
            grid_->CellCentre(cell) + grid_->cellSize() * FlowField::CellStep(code);
        const glm::vec2 toNext = next - position;
        const float length = glm::length(toNext);
        direction = length > 1e-4f ? toNext / length : FlowField::Direction(code);
      }
    }
  }
  return direction * std::min(agent.speed, remaining / deltaTime);
}

// Each agent of a pair gives up the part of its velocity that would close the gap between
// them within this step, judged against how the other moved last step: agents arriving at a
// crowd stop at its rim instead of driving into it, and a moving stream stays a stream.
void HordeSteering::YieldToContacts(float deltaTime) {
  MeasureContacts(deltaTime);
  const glm::vec2* lastVelocity = lastVelocity_.data();
  const glm::vec2* lastHeading = lastHeading_.data();
  const float* normalX = normalX_.data();
  const float* normalZ = normalZ_.data();
  const float* allowed = allowed_.data();
  glm::vec2* desired = desired_.data();
  uint8_t* blockers = blockers_.data();
  glm::vec2* blockedFrom = blockedFrom_.data();
  for (size_t p = 0; p < pairs_.size(); ++p) {
    const SpatialHashGrid::Pair pair = pairs_[p];
    const glm::vec2 normal(normalX[p], normalZ[p]);
    glm::vec2& a = desired[pair.a];
    glm::vec2& b = desired[pair.b];
    // The other makes way only as fast as it moved away last step, and only as far as it was
    // walking that way itself: an agent shoved along by its neighbours is not walking away,
    // and pushing on after it would bulldoze it.
    const float bLeaves = std::min(glm::dot(lastVelocity[pair.b], normal),
                                   std::max(glm::dot(lastHeading[pair.b], normal), 0.0f));
    const float aLeaves = std::min(-glm::dot(lastVelocity[pair.a], normal),
                                   std::max(-glm::dot(lastHeading[pair.a], normal), 0.0f));
    // Without jumps: whether a pair holds either agent up is as good as random, and a
    // mispredicted jump costs more than both outcomes' arithmetic.
    const float excessA = glm::dot(a, normal) - bLeaves - allowed[p];
    const float excessB = -glm::dot(b, normal) - aLeaves - allowed[p];
    const bool blocksA = excessA > 0.0f;
    const bool blocksB = excessB > 0.0f;
    a -= (blocksA ? excessA : 0.0f) * normal;
    b += (blocksB ? excessB : 0.0f) * normal;
    blockers[pair.a] += blocksA;
    blockers[pair.b] += blocksB;
    blockedFrom[pair.a] = blocksA ? normal : blockedFrom[pair.a];
    blockedFrom[pair.b] = blocksB ? -normal : blockedFrom[pair.b];
  }
}

// Each pair's direction and the closing speed its gap leaves room for. The square roots and
// divisions run in a loop of plain arrays with no branches and nothing carried from one pair
// to the next, which the compiler turns into vector instructions.
void HordeSteering::MeasureContacts(float deltaTime) {
  const size_t count = pairs_.size();
  normalX_.resize(count);
  normalZ_.resize(count);
  allowed_.resize(count);
  radiusA_.resize(count);
  radiusB_.resize(count);
  const glm::vec2* start = start_.data();
  const float* radius = radius_.data();
  float* offsetX = normalX_.data();
  float* offsetZ = normalZ_.data();
  float* radiusA = radiusA_.data();
  float* radiusB = radiusB_.data();
  for (size_t p = 0; p < count; ++p) {
    const SpatialHashGrid::Pair pair = pairs_[p];
    offsetX[p] = start[pair.b].x - start[pair.a].x;
    offsetZ[p] = start[pair.b].y - start[pair.a].y;
    radiusA[p] = radius[pair.a];
    radiusB[p] = radius[pair.b];
  }
  const float inverseStep = 1.0f / deltaTime;
  float* normalX = normalX_.data();
  float* normalZ = normalZ_.data();
  float* allowed = allowed_.data();
  for (size_t p = 0; p < count; ++p) {
    const float x = offsetX[p];
    const float z = offsetZ[p];
    const float distanceSquared = x * x + z * z;
    // Two agents on one spot have no direction between them: nothing to yield. Everything is
    // worked out either way and picked afterwards, so the loop has nothing to branch on.
    const bool apart = distanceSquared >= 1e-12f;
    const float inverseDistance = 1.0f / std::sqrt(apart ? distanceSquared : 1.0f);
    const float gap = distanceSquared * inverseDistance - radiusA[p] - radiusB[p];
    const float room = (gap < 0.0f ? 0.0f : gap) * inverseStep;
    const float scale = apart ? inverseDistance : 0.0f;
    normalX[p] = x * scale;
    normalZ[p] = z * scale;
    allowed[p] = apart ? room : kNeverYields;
  }
}

// An agent left with a sliver of its stride is blocked. Held up by several neighbours it is
// part of a gathered crowd and stands, rather than creep in and compress it; held up by one
// (another agent standing in its way) it steps round it.
void HordeSteering::StandOrSidestep(size_t slot, uint32_t agent) {
  const glm::vec2 wanted = wanted_[slot];
  const float wantedSquared = glm::dot(wanted, wanted);
  glm::vec2& desired = desired_[slot];
  if (glm::dot(desired, desired) >= kBlockedFraction * kBlockedFraction * wantedSquared) return;
  if (blockers_[slot] != 1) {
    desired = glm::vec2(0.0f);
    return;
  }
  const glm::vec2 toBlocker = blockedFrom_[slot];
  glm::vec2 side(-toBlocker.y, toBlocker.x);
  const float lean = glm::dot(side, wanted);
  if (lean < 0.0f || (lean == 0.0f && agent % 2 == 1)) side = -side;
  desired = side * (kSidestepFraction * std::sqrt(wantedSquared));
}

glm::vec2 HordeSteering::KeepOnMask(const glm::vec2& from, const glm::vec2& to) const {
  if (grid_->Walkable(to.x, to.y)) return to;
  if (grid_->Walkable(to.x, from.y)) return {to.x, from.y};
  if (grid_->Walkable(from.x, to.y)) return {from.x, to.y};
  return from;
}

void HordeSteering::SeparateAndConstrain(const uint32_t* order) {
  glm::vec2* next = next_.data();
  const float* radius = radius_.data();
  const uint8_t* nearWall = nearWall_.data();
  const WalkGrid& grid = *grid_;
  // Pushes an overlapping pair apart; false when they do not overlap.
  auto separate = [&](const SpatialHashGrid::Pair& pair) {
    glm::vec2& a = next[pair.a];
    glm::vec2& b = next[pair.b];
    const float minimum = radius[pair.a] + radius[pair.b];
    const glm::vec2 offset = b - a;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared >= minimum * minimum) return false;
    const float distance = std::sqrt(distanceSquared);
    // One division for both components: these loops are bound by divider latency.
    const glm::vec2 normal = distance > 1e-6f ? offset * (1.0f / distance)
                                              : TieBreakDirection(static_cast<int>(order[pair.a]),
                                                                  static_cast<int>(order[pair.b]));
    const glm::vec2 push = 0.5f * (minimum - distance) * normal;
    if (!nearWall[pair.a] && !nearWall[pair.b]) {
      a -= push;
      b += push;
      return true;
    }
    // An agent against a wall cannot give way; its neighbour takes the whole push.
    const bool aCanMove = grid.Walkable(a.x - push.x, a.y - push.y);
    const bool bCanMove = grid.Walkable(b.x + push.x, b.y + push.y);
    if (aCanMove && bCanMove) {
      a -= push;
      b += push;
    } else if (aCanMove) {
      a -= 2.0f * push;
    } else if (bCanMove) {
      b += 2.0f * push;
    }
    return true;
  };
  // The first pass visits every pair; the later ones only those that overlapped, since the
  // yielding has left most of a crowd just touching.
  overlapping_.clear();
  for (const SpatialHashGrid::Pair& pair : pairs_) {
    if (separate(pair)) overlapping_.push_back(pair);
  }
  for (int pass = 1; pass < kSeparationPasses; ++pass) {
    for (const SpatialHashGrid::Pair& pair : overlapping_) separate(pair);
  }
  for (size_t i = 0; i < next_.size(); ++i) next_[i] = KeepOnMask(start_[i], next_[i]);
}

void HordeSteering::Step(float deltaTime) {
  fields_.BeginStep();
  const size_t count = agents_.size();
  positionOf_.resize(count);
  desiredOf_.resize(count);
  float maxRadius = 0.0f;
  float maxMove = 0.0f;
  // The agents' cells span what their positions span (a cell is a monotonic function of
  // each coordinate), so two corner cells give the window.
  glm::vec2 low(std::numeric_limits<float>::max());
  glm::vec2 high(std::numeric_limits<float>::lowest());
  for (size_t i = 0; i < count; ++i) {
    const SteeringAgent& agent = agents_[i];
    positionOf_[i] = Flat(agent.position);
    low = glm::min(low, positionOf_[i]);
    high = glm::max(high, positionOf_[i]);
    maxRadius = std::max(maxRadius, agent.radius);
    maxMove = std::max(maxMove, agent.speed * deltaTime);
  }
  window_ = CellWindow{grid_->width(), grid_->depth(), -1, -1};
  if (count > 0) {
    const int first = grid_->CellOf(low.x, low.y);
    const int last = grid_->CellOf(high.x, high.y);
    window_ = {first % grid_->width(), first / grid_->width(), last % grid_->width(),
               last / grid_->width()};
  }
  window_ = {std::max(0, window_.x0 - kFieldMargin), std::max(0, window_.z0 - kFieldMargin),
             std::min(grid_->width() - 1, window_.x1 + kFieldMargin),
             std::min(grid_->depth() - 1, window_.z1 + kFieldMargin)};
  // In the agents' own order: that is the order their fields are asked for.
  for (size_t i = 0; i < count; ++i)
    desiredOf_[i] = DesiredVelocity(static_cast<int>(i), deltaTime);

  // Anyone who can end this step touching an agent is within both radii plus two moves of it.
  const float reach = 2.0f * maxMove + 0.05f;
  hash_.Build(positionOf_, 2.0f * maxRadius + reach);
  // From here on everything runs in the grid's order, slot k holding agent order[k].
  const uint32_t* order = hash_.order().data();
  start_.resize(count);
  next_.resize(count);
  desired_.resize(count);
  wanted_.resize(count);
  lastVelocity_.resize(count);
  lastHeading_.resize(count);
  radius_.resize(count);
  nearWall_.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const size_t i = order[k];
    const SteeringAgent& agent = agents_[i];
    start_[k] = positionOf_[i];
    lastVelocity_[k] = Flat(agent.velocity);
    lastHeading_[k] = Flat(agent.heading);
    radius_[k] = agent.radius;
    // Flow cells are a metre or more across: an agent whose cell has a blocked neighbour may
    // be pushed against the edge this step.
    const int cell = grid_->CellOf(start_[k].x, start_[k].y);
    nearWall_[k] = !grid_->CellWalkable(cell) || grid_->WalkableNeighbours(cell) != 0xFF;
    wanted_[k] = desired_[k] = desiredOf_[i];
  }
  hash_.CollectPairs(start_, radius_, reach, pairs_);

  blockers_.assign(count, 0);
  blockedFrom_.resize(count);
  YieldToContacts(deltaTime);
  for (size_t k = 0; k < count; ++k) {
    StandOrSidestep(k, order[k]);
    next_[k] = start_[k] + desired_[k] * deltaTime;
  }
  SeparateAndConstrain(order);

  const float inverseStep = 1.0f / deltaTime;
  for (size_t k = 0; k < count; ++k) {
    SteeringAgent& agent = agents_[order[k]];
    const glm::vec2 moved = (next_[k] - start_[k]) * inverseStep;
    agent.velocity = glm::vec3(moved.x, 0.0f, moved.y);
    agent.heading = glm::vec3(desired_[k].x, 0.0f, desired_[k].y);
    agent.position.x = next_[k].x;
    agent.position.z = next_[k].y;
  }
  fields_.EndStep();
}

}  // namespace engine
