#pragma once
// The skill database: every skill of the game in table order, and the random draw of a level-up
// offer. It is an asset, not a scene object: its skills keep their state between the stages of
// one app run and are reset by Init() whenever a skill manager is made.
#include <memory>
#include <string>
#include <vector>

#include "progression/Skill.h"
#include "progression/SkillNames.h"

namespace Skills {

class SkillsDB {
 public:
  struct DBSkillUnit {
    explicit DBSkillUnit(std::shared_ptr<Skill> skill);
    // The text of the skill's Name: a label that makes the table readable.
    std::string name;
    std::shared_ptr<Skill> skill;
  };

  // Caps on distinct skills of each kind per run; reaching one keeps untaken skills of that
  // kind out of the offer.
  struct Caps {
    int maxActiveSkillCount = 0;
    int maxPassiveSkillCount = 0;
  };

  std::vector<DBSkillUnit> skills;
  std::string dbName;

  void Init();
  void SyncRemote();

  // Indexes and names outside the table answer null.
  Skill* GetSkill(int index) const;
  Skill* GetSkill(SkillNames name) const;
  Skill* GetRandomSkill() const;
  // Scans cyclically from a random start; null with a warning when nothing can level.
  Skill* GetRandomAvailableSkill() const;
  std::vector<Skill*> GetAvailableSkills() const;

  // The skills an offer may show, in table order: available ones, less the untaken skills of a
  // kind whose cap the taken skills have reached.
  std::vector<Skill*> GetOfferableSkills(const std::vector<Skill*>& activeSkills,
                                         const std::vector<Skill*>& passiveSkills, Caps caps) const;
  // The draw of one offer: `count` distinct offerable skills, each equally likely. With fewer
  // offerable skills than `count` the result is shorter (never padded with repeats or empties).
  std::vector<Skill*> GetRandomSkills(int count, const std::vector<Skill*>& activeSkills,
                                      const std::vector<Skill*>& passiveSkills, Caps caps) const;
  // The same draw with the caps of the current skill manager (none without one).
  std::vector<Skill*> GetRandomSkills(int count, const std::vector<Skill*>& activeSkills,
                                      const std::vector<Skill*>& passiveSkills) const;

  static std::vector<Skill*> DrawDistinct(std::vector<Skill*> candidates, int count);
};

}  // namespace Skills
