/*
 * Reads the progression document and refuses values outside the limits set here.
 * ParseProgressionData passes ReadDocument a callback that runs Check on the converted data, and
 * LoadProgressionData sends the built-in document through the same parser, so both ways in obey
 * the same rules. Check stops at the first bad value and throws a ConversionError that carries the
 * member's path.
 */
#include "content/progression/ProgressionData.h"

#include "content/DataChecks.h"
#include "content/DataDocument.h"
#include "progression/SkillNames.h"

namespace content {

namespace {

using engine::json::ConversionError;

std::string Member(std::string_view section, std::string_view name) {
  return std::string(section) + "." + std::string(name);
}

// Changes nothing in the data; it either returns or throws. A member whose limits change in the
// game needs its range changed here as well.
void Check(const ProgressionData& data) {
  const ExperienceData& xp = data.experience;
  if (xp.neededXPs.empty()) {
    throw ConversionError("experience.neededXPs", "needs at least one threshold");
  }
  for (std::size_t i = 0; i < xp.neededXPs.size(); ++i) {
    const std::string path = "experience.neededXPs[" + std::to_string(i) + "]";
    // Tested apart from the range so that zero and negative thresholds get a message that explains
    // the rule.
    if (xp.neededXPs[i] <= 0)
      throw ConversionError(path, "a level must need more than 0 experience");
    CheckRange(xp.neededXPs[i], 0, 1e9, path);
  }
  CheckRange(xp.spawnRange, 0, 100, "experience.spawnRange");
  CheckRange(xp.spawnRandomRange, 0, 100, "experience.spawnRandomRange");
  CheckRange(xp.xpMultiplier, 0, 1000, "experience.xpMultiplier");
  if (xp.gems.empty()) throw ConversionError("experience.gems", "needs at least one gem size");
  for (std::size_t i = 0; i < xp.gems.size(); ++i) {
    // The index is part of the path, so a bad second gem is reported under "experience.gems[1]".
    const std::string path = "experience.gems[" + std::to_string(i) + "]";
    CheckColor(xp.gems[i].color, path + ".color");
    CheckRange(xp.gems[i].maxXP, 0, 1e9, path + ".maxXP");
    CheckPositive(xp.gems[i].radius, path + ".radius");
    CheckRange(xp.gems[i].radius, 0, 5, path + ".radius");
    // The facets become the side count of the gem's cones and cylinder, and fewer than three sides
    // enclose no area.
    if (xp.gems[i].facets < 3) throw ConversionError(path + ".facets", "needs at least 3");
    CheckRange(xp.gems[i].facets, 3, 64, path + ".facets");
  }
  if (xp.spawnCount < 0) throw ConversionError("experience.spawnCount", "must not be negative");
  // Gems a dying enemy's experience is split into.
  CheckRange(xp.spawnCount, 0, 100, "experience.spawnCount");
  const SkillOfferData& skills = data.skills;
  if (skills.selectableSkillCount < 1) {
    throw ConversionError(Member("skills", "selectableSkillCount"), "needs at least 1 card");
  }
  CheckRange(skills.selectableSkillCount, 1, 12, Member("skills", "selectableSkillCount"));
  CheckRange(skills.maxActiveSkillCount, 0, 64, Member("skills", "maxActiveSkillCount"));
  CheckRange(skills.maxPassiveSkillCount, 0, 64, Member("skills", "maxPassiveSkillCount"));
  CheckRange(skills.damageMultiplier, 0, 1000, Member("skills", "damageMultiplier"));
  CheckRange(skills.coolDownMultiplier, 0, 1000, Member("skills", "coolDownMultiplier"));
  const PickupData& pickups = data.pickups;
  CheckRange(pickups.gemStartDelay, 0, 60, "pickups.gemStartDelay");
  CheckRange(pickups.coinStartDelay, 0, 60, "pickups.coinStartDelay");
  CheckRange(pickups.healthStartDelay, 0, 60, "pickups.healthStartDelay");
  CheckRange(pickups.bombStartDelay, 0, 60, "pickups.bombStartDelay");
  CheckRange(pickups.magnetStartDelay, 0, 60, "pickups.magnetStartDelay");
  // This radius goes unchanged to every pickup's trigger, so zero is refused as well as negative
  // values.
  CheckPositive(pickups.colliderRadius, "pickups.colliderRadius");
  CheckRange(pickups.colliderRadius, 0, 20, "pickups.colliderRadius");
  // The skill stays a string in the data; the lookup only proves that the name is known. The
  // default "None" passes through the same test.
  if (!Skills::SkillNameFromString(data.skills.firstSkill)) {
    throw ConversionError(Member("skills", "firstSkill"),
                          "\"" + data.skills.firstSkill + "\" is not a skill name");
  }
}

}  // namespace

ProgressionData ParseProgressionData(std::string_view text, std::string_view fileName) {
  // The check runs inside the callback, so a caller receives the data only after it has passed.
  return ReadDocument<ProgressionData>(text, fileName, [](ProgressionData data) {
    Check(data);
    return data;
  });
}

ProgressionData LoadProgressionData() {
  return LoadDocument(kProgressionFile, ParseProgressionData);
}

}  // namespace content
