#pragma once
// Where the autoplay bot walks, decided from what it sees (ground-plane positions, x and z of
// the world). A careful player's habits, in order of importance:
// - step out of a boss marker or charge lane, and never walk into one;
// - keep at arm's length of the horde: push away from enemies that come close, and otherwise
//   circle the horde's edge so the fists keep landing without being surrounded;
// - pick up gems and chests that are not deep inside the horde;
// - once the boss is in, circle it at punching range;
// - never stand still, and turn back before the arena's edge.
// Pure and deterministic: the same view and state give the same direction.
#include <optional>
#include <span>

#include <glm/glm.hpp>

namespace app {

struct HazardCircle {
  glm::vec2 centre{0.0f};
  float radius = 0;
};

// A charge lane: the boss dashes from `from` along `direction` (unit) up to `length`.
struct HazardLane {
  glm::vec2 from{0.0f};
  glm::vec2 direction{0.0f, 1.0f};
  float length = 0;
  float halfWidth = 0;
};

struct SteeringView {
  glm::vec2 self{0.0f};
  std::span<const glm::vec2> enemies;  // living enemies, any distance
  std::span<const glm::vec2> goals;    // lying pickups and unopened chests
  std::span<const HazardCircle> circles;
  std::span<const HazardLane> lanes;
  std::optional<glm::vec2> boss;  // the boss once it fights
  float health = 1;               // the player's share of full health
  // The play area's corners; an empty box (high <= low) means no edge is known.
  glm::vec2 low{0.0f};
  glm::vec2 high{0.0f};
};

// Tuning knobs of the bot's play (distances in world units).
struct SteeringTuning {
  float fleeRadius = 3.0f;       // enemies nearer than this push the bot away
  float awareRadius = 14.0f;     // enemies nearer than this make up the horde it circles
  float edgeDistance = 1.5f;     // the horde distance it tries to keep while circling
  float seekRadius = 60.0f;      // goals farther than this are ignored
  float crowdedGoal = 1.5f;      // enemies this close to a goal make it crowded...
  float crowdPenalty = 1.0f;     // ...each adding this much to its distance
  float hazardMargin = 1.2f;     // kept clear of a marker's or lane's edge
  float duelRange = 2.5f;        // the boss is circled at this distance
  float arenaComfort = 0.72f;    // fraction of the half-size past which it turns back inwards
  float smoothing = 0.35f;       // share of the last direction kept, against jitter
  float pressedDistance = 1.0f;  // an enemy this close makes gems matter less than escaping
  // Above this share of health the bot takes a knock for a gem: it cuts into the horde's edge
  // for it instead of going round.
  float boldHealth = 0.6f;
};

// What the steering remembers between looks.
struct SteeringState {
  glm::vec2 lastDirection{0.0f, 1.0f};
  float circleSense = 1;  // which way round the horde (or the boss) it goes
  int looksSinceFlip = 0;
};

// A unit direction (never zero: the bot keeps moving); updates `state`.
glm::vec2 SteerDirection(const SteeringView& view, const SteeringTuning& tuning,
                         SteeringState& state);

}  // namespace app
