#pragma once
// --skills NAME[:LEVEL][,NAME[:LEVEL]...]: every stage starts with these skills already taken,
// as if picked that many times. NAME is the skill's Name as the data writes it ("SkyPunch",
// "Damage"); LEVEL counts from 1 as the cards show it.
#include <string>
#include <vector>

namespace Skills {
class SkillsHandler;
}

namespace app {

struct StartingSkill {
  std::string name;
  int level = 1;
};

// The skills of `text`, checked against the game's skill table; throws std::invalid_argument
// with one message naming the bad entry (an unknown name, a level that is not a whole number
// from 1 to the skill's last level).
std::vector<StartingSkill> ParseStartingSkills(const std::string& text);

// Takes the skills on every new skill manager (every stage) as soon as it exists.
class StartingSkills {
 public:
  explicit StartingSkills(std::vector<StartingSkill> skills) : skills_(std::move(skills)) {}
  void BeforeFrame();

 private:
  std::vector<StartingSkill> skills_;
  const Skills::SkillsHandler* takenOn_ = nullptr;
};

}  // namespace app
