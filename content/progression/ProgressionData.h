#pragma once
// The designer values of experience, pickups and the skill offer, read from
// data/progression/progression.json (compiled into the binary). Colours are written "#RRGGBB"
// or "#RRGGBBAA".
//
// Reading gives the whole document or throws ProgressionDataError, whose message names the file
// and the member ("progression/progression.json: experience.gems[1].maxXP: ...").
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace content {

class ProgressionDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One gem size and its look: a cut stone of `facets` sides.
struct GemLook {
  std::string name;
  float maxXP = 0;
  std::string color;
  float radius = 0.2f;
  int facets = 6;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("name", name);
    field("maxXP", maxXP);
    field("color", color);
    field("radius", radius);
    field("facets", facets);
  }
};

struct ExperienceData {
  std::vector<float> neededXPs;
  float spawnRange = 0;
  float spawnRandomRange = 0;
  int spawnCount = 0;
  float xpMultiplier = 1;
  std::vector<GemLook> gems;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("neededXPs", neededXPs);
    field("spawnRange", spawnRange);
    field("spawnRandomRange", spawnRandomRange);
    field("spawnCount", spawnCount);
    field("xpMultiplier", xpMultiplier);
    field("gems", gems);
  }
};

struct SkillOfferData {
  int selectableSkillCount = 3;
  std::string firstSkill = "None";
  int maxActiveSkillCount = 4;
  int maxPassiveSkillCount = 4;
  float damageMultiplier = 1;
  float coolDownMultiplier = 1;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("selectableSkillCount", selectableSkillCount);
    field("firstSkill", firstSkill);
    field("maxActiveSkillCount", maxActiveSkillCount);
    field("maxPassiveSkillCount", maxPassiveSkillCount);
    field("damageMultiplier", damageMultiplier);
    field("coolDownMultiplier", coolDownMultiplier);
  }
};

// Seconds a fresh pickup of each kind lies before it can be picked up.
struct PickupData {
  float gemStartDelay = 0;
  float coinStartDelay = 0;
  float healthStartDelay = 0;
  float bombStartDelay = 0;
  float magnetStartDelay = 0;
  // The trigger radius the player's sense has to reach.
  float colliderRadius = 0.5f;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("gemStartDelay", gemStartDelay);
    field("coinStartDelay", coinStartDelay);
    field("healthStartDelay", healthStartDelay);
    field("bombStartDelay", bombStartDelay);
    field("magnetStartDelay", magnetStartDelay);
    field("colliderRadius", colliderRadius);
  }
};

struct ProgressionData {
  ExperienceData experience;
  SkillOfferData skills;
  PickupData pickups;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("experience", experience);
    field("skills", skills);
    field("pickups", pickups);
  }
};

inline constexpr std::string_view kProgressionFile = "progression/progression.json";

// Parses and checks a document; `fileName` is used in messages.
ProgressionData ParseProgressionData(std::string_view text, std::string_view fileName);
// The built-in document.
ProgressionData LoadProgressionData();

}  // namespace content
