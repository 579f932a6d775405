/*
 * Gathers the figures of a run and shows them. The clock component clears the shared tallies when
 * it is made and adds time to them during active play; the collecting function reads them together
 * with the player, experience and skill managers, and works out the stars last. The panel view
 * collects afresh each time it is enabled, so its cleared flag must be set before that.
 */
#include "content/stage/RunSummary.h"

#include <cmath>
#include <cstdio>

#include "enemies/Boss/BossBehaviour.h"
#include "engine/core/Engine.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"
#include "stage/InGameUI.h"
#include "stage/RunStatistics.h"

namespace content {

int RunSummary::Stars(bool cleared, float healthLeft, double bossSeconds) {
  // Both limits are inclusive: a clear with 0.5 health left after 61 boss seconds earns two stars.
  // A clear with no boss time counts as quick.
  if (!cleared) return 0;
  return 1 + (healthLeft >= kHealthyShare ? 1 : 0) + (bossSeconds <= kQuickBossSeconds ? 1 : 0);
}

std::string RunSummary::Clock(double seconds) {
  // Rounding comes before the split into minutes, so 59.6 s reads 1:00 and not 0:60. Negative
  // times become 0:00, and minutes run on past an hour.
  const long total = std::lround(std::max(seconds, 0.0));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

engine::json::Json RunSummary::ToJson() const {
  engine::json::Json json = engine::json::Json::object();
  json["secondsSurvived"] = secondsSurvived;
  json["kills"] = kills;
  json["levelReached"] = levelReached;
  json["coinsEarned"] = coinsEarned;
  json["damageTaken"] = damageTaken;
  json["healthLeft"] = healthLeft;
  json["bossSeconds"] = bossSeconds;
  engine::json::Json taken = engine::json::Json::array();
  for (const Skill& skill : skills) taken.push_back({{"name", skill.name}, {"level", skill.level}});
  json["skills"] = taken;
  json["stars"] = stars;
  return json;
}

// A manager that is absent leaves its figures at their defaults; without a player the health share
// stays 0, which costs that star.
RunSummary CollectRunSummary(bool cleared) {
  const RunStatistics& tally = RunStatistics::Current();
  RunSummary summary;
  summary.cleared = cleared;
  summary.secondsSurvived = tally.secondsPlayed;
  summary.kills = tally.kills;
  summary.coinsEarned = tally.coinsEarned;
  summary.damageTaken = tally.damageTaken;
  summary.bossSeconds = tally.bossSeconds;
  // Counted as the level badge shows it: a fresh run is level 1.
  if (XPHandler* xp = XPHandler::instance) summary.levelReached = xp->PlayerLevel() + 1;
  if (PlayerBehaviour* player = PlayerBehaviour::instance) {
    const float most = player->maxHP;
    summary.healthLeft = most > 0 ? std::clamp(player->currentHP / most, 0.0f, 1.0f) : 0.0f;
  }
  if (auto* handler = Skills::SkillsHandler::instance) {
    for (const auto* list : {&handler->activeSkills, &handler->passiveSkills}) {
      for (const Skills::Skill* skill : *list)
        summary.skills.push_back({skill->uiName, skill->Level() + 1});
    }
  }
  summary.stars = RunSummary::Stars(cleared, summary.healthLeft, summary.bossSeconds);
  return summary;
}

void RunClock::OnCreated() {
  RunStatistics::Reset();
}

void RunClock::OnFrame() {
  const InGameUI* stage = InGameUI::instance;
  // Time outside active play is not counted.
  if (!stage || !stage->IsGameActive()) return;
  const float step = engine::Time().deltaTime();
  RunStatistics& tally = RunStatistics::Current();
  tally.secondsPlayed += step;
  // Boss time is part of the played time, not in addition to it.
  if (Enemy::Boss::BossBehaviour::IsBossActive) tally.bossSeconds += step;
}

void RunSummaryView::OnEnabled() {
  const RunSummary summary = CollectRunSummary(cleared);
  // These lines pair by position with the values below, so a change in one text needs the same
  // change in the other.
  if (figures) figures->text = "Time\nKills\nLevel\nCoins\nDamage taken";
  if (values) {
    values->text = RunSummary::Clock(summary.secondsSurvived) + "\n" +
                   std::to_string(summary.kills) + "\n" + std::to_string(summary.levelReached) +
                   "\n+" + std::to_string(summary.coinsEarned) + "\n" +
                   std::to_string(static_cast<long>(std::lround(summary.damageTaken)));
  }
  if (skills) {
    std::string line;
    for (const RunSummary::Skill& skill : summary.skills) {
      line += (line.empty() ? "" : "   ") + skill.name + " " + std::to_string(skill.level);
    }
    skills->text = line.empty() ? "No skills taken" : line;
  }
  // With two stars, images 0 and 1 get the earned colour and all later ones the missed colour.
  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->color = static_cast<int>(i) < summary.stars ? earnedStar : missedStar;
  }
}

}  // namespace content
