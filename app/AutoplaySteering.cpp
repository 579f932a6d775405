#include "app/AutoplaySteering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace app {
namespace {

// Weights of the habits against each other: a hazard outweighs everything, a close enemy
// outweighs a gem.
constexpr float kHazardWeight = 4.0f;
constexpr float kFleeWeight = 2.0f;
constexpr float kGoalWeight = 1.2f;
constexpr float kGoalWeightWhenPressed = 0.4f;
constexpr float kEdgeWeight = 2.5f;
// Goals scored for crowding, nearest first: enough to find a clear one, few enough to be cheap.
constexpr size_t kGoalsScored = 8;
// Looks between two changes of circling direction (a tenth of a second each).
constexpr int kLooksBetweenFlips = 15;

glm::vec2 SafeNormalize(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

glm::vec2 Perpendicular(glm::vec2 v) {
  return {-v.y, v.x};
}

// Out of (and away from the edge of) every marker and lane, strongest deep inside.
glm::vec2 HazardPush(const SteeringView& view, const SteeringTuning& tuning,
                     const SteeringState& state, bool& inDanger) {
  glm::vec2 push(0.0f);
  const auto pushFrom = [&](glm::vec2 nearest, float radius, glm::vec2 fallback) {
    const glm::vec2 away = view.self - nearest;
    const float distance = glm::length(away);
    const float reach = radius + tuning.hazardMargin;
    if (distance >= reach) return;
    inDanger = true;
    const glm::vec2 side = distance > 1e-3f ? away / distance : fallback;
    push += side * (1.0f + 3.0f * (reach - distance) / reach);
  };
  for (const HazardCircle& circle : view.circles) {
    pushFrom(circle.centre, circle.radius, Perpendicular(state.lastDirection));
  }
  for (const HazardLane& lane : view.lanes) {
    const float along =
        std::clamp(glm::dot(view.self - lane.from, lane.direction), 0.0f, lane.length);
    pushFrom(lane.from + lane.direction * along, lane.halfWidth, Perpendicular(lane.direction));
  }
  return push;
}

// Back towards the middle past the comfortable part of the play area.
glm::vec2 EdgePush(const SteeringView& view, const SteeringTuning& tuning) {
  if (view.high.x <= view.low.x || view.high.y <= view.low.y) return glm::vec2(0.0f);
  const glm::vec2 middle = (view.low + view.high) * 0.5f;
  const glm::vec2 half = (view.high - view.low) * 0.5f;
  const glm::vec2 offset = (view.self - middle) / half;
  glm::vec2 push(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float beyond = std::abs(offset[axis]) - tuning.arenaComfort;
    if (beyond > 0)
      push[axis] = -std::copysign(beyond / (1.0f - tuning.arenaComfort), offset[axis]);
  }
  return push;
}

struct HordeView {
  std::vector<glm::vec2> near;  // enemies inside the aware radius
  glm::vec2 flee{0.0f};
  glm::vec2 centroid{0.0f};
  float nearest = std::numeric_limits<float>::infinity();
};

HordeView LookAtHorde(const SteeringView& view, const SteeringTuning& tuning) {
  HordeView horde;
  const float aware2 = tuning.awareRadius * tuning.awareRadius;
  const float flee2 = tuning.fleeRadius * tuning.fleeRadius;
  float nearest2 = std::numeric_limits<float>::infinity();
  for (glm::vec2 enemy : view.enemies) {
    const glm::vec2 away = view.self - enemy;
    const float distance2 = glm::dot(away, away);
    if (distance2 >= aware2) continue;
    horde.near.push_back(enemy);
    horde.centroid += enemy;
    nearest2 = std::min(nearest2, distance2);
    if (distance2 < flee2 && distance2 > 1e-6f) {
      // Away from it, from nothing at the flee radius to one at touching distance.
      const float distance = std::sqrt(distance2);
      horde.flee += away / distance * (1.0f - distance / tuning.fleeRadius);
    }
  }
  if (!horde.near.empty()) {
    horde.centroid /= static_cast<float>(horde.near.size());
    horde.nearest = std::sqrt(nearest2);
  }
  return horde;
}

// Round the horde's centroid at about `edgeDistance` from its nearest member.
glm::vec2 Kite(const SteeringView& view, const SteeringTuning& tuning, const HordeView& horde,
               const SteeringState& state) {
  if (horde.near.empty()) return glm::vec2(0.0f);
  glm::vec2 outward = SafeNormalize(view.self - horde.centroid);
  if (outward == glm::vec2(0.0f)) outward = Perpendicular(state.lastDirection);
  const float gap = horde.nearest - tuning.edgeDistance;
  const float radial = std::clamp(-gap / tuning.edgeDistance, -0.5f, 1.5f);
  return Perpendicular(outward) * state.circleSense + outward * radial;
}

// Round the boss at punching range.
glm::vec2 Duel(const SteeringView& view, const SteeringTuning& tuning, const SteeringState& state) {
  const glm::vec2 to = *view.boss - view.self;
  const float distance = glm::length(to);
  if (distance < 1e-3f) return Perpendicular(state.lastDirection);
  const glm::vec2 outward = -to / distance;
  if (distance > tuning.duelRange * 2.0f) return -outward;
  const float radial =
      std::clamp((tuning.duelRange - distance) / tuning.duelRange * 2.0f, -1.5f, 1.5f);
  return Perpendicular(outward) * state.circleSense * 0.8f + outward * radial;
}

// The nearest goal, counting each enemy close to it as extra distance.
glm::vec2 BestGoal(const SteeringView& view, const SteeringTuning& tuning, const HordeView& horde) {
  struct Candidate {
    float distance;
    glm::vec2 offset;
  };
  std::array<Candidate, kGoalsScored> nearest{};
  size_t count = 0;
  for (glm::vec2 goal : view.goals) {
    const glm::vec2 offset = goal - view.self;
    const float distance = glm::length(offset);
    if (distance > tuning.seekRadius) continue;
    // Insertion into the short list, kept nearest first.
    if (count == nearest.size() && distance >= nearest[count - 1].distance) continue;
    size_t slot = count < nearest.size() ? count++ : count - 1;
    while (slot > 0 && nearest[slot - 1].distance > distance) {
      nearest[slot] = nearest[slot - 1];
      --slot;
    }
    nearest[slot] = {distance, offset};
  }
  const float crowded2 = tuning.crowdedGoal * tuning.crowdedGoal;
  float bestScore = std::numeric_limits<float>::infinity();
  glm::vec2 best(0.0f);
  for (size_t i = 0; i < count; ++i) {
    const glm::vec2 goal = view.self + nearest[i].offset;
    float score = nearest[i].distance;
    for (glm::vec2 enemy : horde.near) {
      const glm::vec2 d = enemy - goal;
      if (glm::dot(d, d) < crowded2) score += tuning.crowdPenalty;
    }
    if (score < bestScore) {
      bestScore = score;
      best = nearest[i].offset;
    }
  }
  return SafeNormalize(best);
}

}  // namespace

glm::vec2 SteerDirection(const SteeringView& view, const SteeringTuning& baseTuning,
                         SteeringState& state) {
  ++state.looksSinceFlip;
  SteeringTuning tuning = baseTuning;
  const bool bold = view.health > tuning.boldHealth;
  if (bold) {
    tuning.crowdPenalty *= 0.25f;
    tuning.pressedDistance *= 0.5f;
  }
  bool inDanger = false;
  const glm::vec2 hazard = HazardPush(view, tuning, state, inDanger);
  const glm::vec2 edge = EdgePush(view, tuning);
  const HordeView horde = LookAtHorde(view, tuning);

  // Circling into the arena's edge: go round the other way.
  glm::vec2 circling = view.boss ? Duel(view, tuning, state) : Kite(view, tuning, horde, state);
  if (glm::dot(SafeNormalize(circling), edge) < -0.5f &&
      state.looksSinceFlip >= kLooksBetweenFlips) {
    state.circleSense = -state.circleSense;
    state.looksSinceFlip = 0;
    circling = view.boss ? Duel(view, tuning, state) : Kite(view, tuning, horde, state);
  }

  glm::vec2 direction = kHazardWeight * hazard + (bold ? 0.5f : 1.0f) * kFleeWeight * horde.flee +
                        circling + kEdgeWeight * edge;
  const bool pressed = horde.nearest < tuning.pressedDistance;
  if (!view.boss) {
    direction += (pressed ? kGoalWeightWhenPressed : kGoalWeight) * BestGoal(view, tuning, horde);
  }

  glm::vec2 chosen = SafeNormalize(direction);
  if (chosen == glm::vec2(0.0f)) chosen = state.lastDirection;
  // A dodge goes at once; everything else turns smoothly.
  if (!inDanger) {
    const glm::vec2 blended =
        SafeNormalize(chosen * (1.0f - tuning.smoothing) + state.lastDirection * tuning.smoothing);
    if (blended != glm::vec2(0.0f)) chosen = blended;
  }
  state.lastDirection = chosen;
  return chosen;
}

}  // namespace app
