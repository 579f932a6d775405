// The bot's walk, case by case: what a careful player would do in each situation.
#include "app/AutoplaySteering.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using app::HazardCircle;
using app::HazardLane;
using app::SteerDirection;
using app::SteeringState;
using app::SteeringTuning;
using app::SteeringView;

// One row of the table: what the bot sees and a test of the direction it answers. Each member has
// a default, so a row names only what matters to it, in declaration order as designated
// initializers require. `expected` must be set, since calling an empty std::function throws.
struct Situation {
  std::string name{};
  std::vector<glm::vec2> enemies{};
  std::vector<glm::vec2> goals{};
  std::vector<HazardCircle> circles{};
  std::vector<HazardLane> lanes{};
  std::optional<glm::vec2> boss{};
  glm::vec2 self{0.0f};
  float health = 0.5f;  // hurt: the bot plays it safe
  // What the chosen direction must satisfy.
  std::function<bool(glm::vec2)> expected{};
};

// Asks for a single decision. The state is new on each call, so no row depends on the ones before
// it.
glm::vec2 Steer(const Situation& situation) {
  SteeringView view;
  view.self = situation.self;
  view.enemies = situation.enemies;
  view.goals = situation.goals;
  view.circles = situation.circles;
  view.lanes = situation.lanes;
  view.boss = situation.boss;
  view.health = situation.health;
  // The arena is a square reaching 20 units from the origin on each side, so the row that starts
  // at x = 19 stands 1 unit from the wall.
  view.low = {-20.0f, -20.0f};
  view.high = {20.0f, 20.0f};
  SteeringTuning tuning;
  tuning.smoothing = 0;
  SteeringState state;
  return SteerDirection(view, tuning, state);
}

TEST(AutoplaySteering, ActsAsACarefulPlayer) {
  const std::vector<Situation> situations = {
      {.name = "backs away from an enemy at arm's length",
       .enemies = {{1.5f, 0.0f}},
       .expected = [](glm::vec2 d) { return d.x < -0.5f; }},
      {.name = "walks to a lone gem",
       .goals = {{0.0f, 8.0f}},
       .expected = [](glm::vec2 d) { return d.y > 0.95f; }},
      {.name = "takes the clear gem, not the one inside the horde",
       .enemies = {{-6.0f, 0.5f}, {-6.0f, -0.5f}, {-6.5f, 0.0f}, {-5.5f, 0.0f}},
       .goals = {{-6.0f, 0.0f}, {0.0f, 9.0f}},
       .expected = [](glm::vec2 d) { return d.y > 0.5f && d.x > -0.5f; }},
      {.name = "at full health, cuts into the horde's edge for the nearer gem",
       .enemies = {{-4.0f, 0.0f}, {-5.0f, 1.0f}, {-5.0f, -1.0f}},
       .goals = {{-3.0f, 0.0f}, {0.0f, 9.0f}},
       .health = 1.0f,
       .expected = [](glm::vec2 d) { return d.x < -0.5f; }},
      {.name = "goes round a horde it is at the edge of",
       .enemies = {{2.0f, 0.0f}, {2.8f, 1.0f}, {2.8f, -1.0f}, {3.8f, 0.0f}},
       .expected = [](glm::vec2 d) { return std::abs(d.y) > 0.6f && d.x < 0.3f; }},
      {.name = "leaves a boss marker, gem or not",
       .goals = {{0.3f, 0.0f}},
       .circles = {{.centre = {0.5f, 0.0f}, .radius = 1.7f}},
       .expected = [](glm::vec2 d) { return d.x < -0.9f; }},
      {.name = "steps sideways out of a charge lane",
       .lanes = {{.from = {0.0f, -5.0f}, .direction = {0.0f, 1.0f}, .length = 30, .halfWidth = 1}},
       .self = {0.2f, 0.0f},
       .expected = [](glm::vec2 d) { return d.x > 0.9f; }},
      {.name = "closes in on a far boss",
       .boss = glm::vec2(0.0f, 10.0f),
       .expected = [](glm::vec2 d) { return d.y > 0.95f; }},
      {.name = "circles a boss at punching range without walking into it",
       .boss = glm::vec2(0.0f, 2.5f),
       .expected = [](glm::vec2 d) { return std::abs(d.x) > 0.7f && d.y < 0.4f; }},
      {.name = "turns back from the arena's edge",
       .self = {19.0f, 0.0f},
       .expected = [](glm::vec2 d) { return d.x < -0.5f; }},
      {.name = "keeps moving with nothing in sight",
       .expected = [](glm::vec2 d) { return std::abs(glm::length(d) - 1.0f) < 1e-4f; }},
  };
  for (const Situation& situation : situations) {
    const glm::vec2 direction = Steer(situation);
    // A zero or NaN direction fails here too. EXPECT rather than ASSERT lets the remaining rows
    // run after a failure.
    EXPECT_NEAR(glm::length(direction), 1.0f, 1e-4f) << situation.name;
    EXPECT_TRUE(situation.expected(direction))
        << situation.name << ": went (" << direction.x << ", " << direction.y << ")";
  }
}

TEST(AutoplaySteering, StaysInsideTheArenaWhileCirclingAHordeByItsWall) {
  // Circling a horde that sits between the bot and the middle sends it into the wall: once it
  // is near the wall it must go round the other way rather than press on.
  std::vector<glm::vec2> enemies = {{14.0f, 0.0f}, {13.0f, 1.0f}, {13.0f, -1.0f}};
  SteeringView view;
  view.enemies = enemies;
  view.low = {-20.0f, -20.0f};
  view.high = {20.0f, 20.0f};
  SteeringTuning tuning;
  // Kept across all the looks, unlike in Steer, so whatever the bot remembers from one decision
  // carries into the next.
  SteeringState state;
  glm::vec2 self(17.2f, -16.0f);
  for (int look = 0; look < 200; ++look) {
    view.self = self;
    // Each look moves the bot half a unit along a unit direction, up to 100 units over the loop,
    // while the horde stays where it is.
    self += SteerDirection(view, tuning, state) * 0.5f;
    // The larger of |x| and |y| covers all four walls in one check.
    ASSERT_LT(std::max(std::abs(self.x), std::abs(self.y)), 20.0f) << "look " << look;
  }
}

}  // namespace
