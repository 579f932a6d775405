#pragma once
// The designer values of experience, pickups and the skill offer, read from
// data/progression/progression.json (compiled into the binary). Colours are written "#RRGGBB"
// or "#RRGGBBAA".
//
// Reading gives the whole document or throws DataError (content/DataError.h), whose message
// names the file and the member ("data/progression/progression.json: experience.gems[1].maxXP:
// ...").
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/RecordFields.h"

namespace content {

// One gem size and its look: a cut stone of `facets` sides.
struct GemLook {
  std::string name;
  float maxXP = 0;
  std::string color;
  float radius = 0.2f;
  int facets = 6;

  RECORD_FIELDS(name, maxXP, color, radius, facets)
};

struct ExperienceData {
  std::vector<float> neededXPs;
  float spawnRange = 0;
  float spawnRandomRange = 0;
  int spawnCount = 0;
  float xpMultiplier = 1;
  std::vector<GemLook> gems;

  RECORD_FIELDS(neededXPs, spawnRange, spawnRandomRange, spawnCount, xpMultiplier, gems)
};

struct SkillOfferData {
  int selectableSkillCount = 3;
  std::string firstSkill = "None";
  int maxActiveSkillCount = 4;
  int maxPassiveSkillCount = 4;
  float damageMultiplier = 1;
  float coolDownMultiplier = 1;

  RECORD_FIELDS(selectableSkillCount, firstSkill, maxActiveSkillCount, maxPassiveSkillCount,
                damageMultiplier, coolDownMultiplier)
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

  RECORD_FIELDS(gemStartDelay, coinStartDelay, healthStartDelay, bombStartDelay, magnetStartDelay,
                colliderRadius)
};

struct ProgressionData {
  ExperienceData experience;
  SkillOfferData skills;
  PickupData pickups;

  RECORD_FIELDS(experience, skills, pickups)
};

inline constexpr std::string_view kProgressionFile = "progression/progression.json";

// Parses and checks a document; `fileName` is used in messages.
ProgressionData ParseProgressionData(std::string_view text, std::string_view fileName);
// The built-in document.
ProgressionData LoadProgressionData();

}  // namespace content
