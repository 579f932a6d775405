#pragma once
// The end-of-run summary shown on the stage-clear and stage-fail panels and written to the run
// report: time survived (game time of active play), kills, level reached, coins earned, damage
// taken and the skills taken with their levels, plus the stars of a clear.
//
// Stars, out of three: one for clearing the stage; one more for ending it with at least half
// of the player's health left; one more for beating the boss within 60 s of its arrival. A
// failed stage has none.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace content {

struct RunSummary {
  struct Skill {
    std::string name;  // as its card shows it
    int level = 1;     // counted from 1
  };
  bool cleared = false;
  double secondsSurvived = 0;
  int kills = 0;
  int levelReached = 0;  // as the level badge shows it (from 1)
  int64_t coinsEarned = 0;
  float damageTaken = 0;
  float healthLeft = 0;  // share of the maximum, 0..1
  double bossSeconds = 0;
  std::vector<Skill> skills;
  int stars = 0;

  static constexpr float kHealthyShare = 0.5f;
  static constexpr double kQuickBossSeconds = 60.0;
  static int Stars(bool cleared, float healthLeft, double bossSeconds);
  // "4:05"
  static std::string Clock(double seconds);
  engine::json::Json ToJson() const;
};

// The figures of the stage being played now.
RunSummary CollectRunSummary(bool cleared);

// Counts the stage's active play and boss time into the run statistics; made with the stage,
// it starts the stage's tallies from zero.
class RunClock : public engine::Component {
 protected:
  void OnCreated() override;
  void OnFrame() override;
};

// Fills a finish panel's summary when the panel shows.
class RunSummaryView : public engine::Component {
 public:
  bool cleared = false;
  engine::Ref<engine::TextLabel> figures;  // "Time", "Kills" ... one per line
  engine::Ref<engine::TextLabel> values;   // their values, one per line
  engine::Ref<engine::TextLabel> skills;
  std::vector<engine::Ref<engine::Image>> stars;
  glm::vec4 earnedStar{1.0f};
  glm::vec4 missedStar{0.5f};

 protected:
  void OnEnabled() override;
};

}  // namespace content
