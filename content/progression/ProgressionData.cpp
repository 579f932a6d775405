#include "content/progression/ProgressionData.h"

#include <cstdlib>
#include <optional>

#include "content/DataChecks.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"
#include "progression/SkillNames.h"

namespace content {

namespace {

using engine::json::ConversionError;

std::string Member(std::string_view section, std::string_view name) {
  return std::string(section) + "." + std::string(name);
}

void Check(const ProgressionData& data) {
  const ExperienceData& xp = data.experience;
  if (xp.neededXPs.empty()) {
    throw ConversionError("experience.neededXPs", "needs at least one threshold");
  }
  for (std::size_t i = 0; i < xp.neededXPs.size(); ++i) {
    if (xp.neededXPs[i] <= 0) {
      throw ConversionError("experience.neededXPs[" + std::to_string(i) + "]",
                            "a level must need more than 0 experience");
    }
  }
  if (xp.gems.empty()) throw ConversionError("experience.gems", "needs at least one gem size");
  for (std::size_t i = 0; i < xp.gems.size(); ++i) {
    const std::string path = "experience.gems[" + std::to_string(i) + "]";
    CheckColor(xp.gems[i].color, path + ".color");
    if (xp.gems[i].facets < 3) throw ConversionError(path + ".facets", "needs at least 3");
  }
  if (xp.spawnCount < 0) throw ConversionError("experience.spawnCount", "must not be negative");
  if (data.skills.selectableSkillCount < 1) {
    throw ConversionError(Member("skills", "selectableSkillCount"), "needs at least 1 card");
  }
  if (!Skills::SkillNameFromString(data.skills.firstSkill)) {
    throw ConversionError(Member("skills", "firstSkill"),
                          "\"" + data.skills.firstSkill + "\" is not a skill name");
  }
}

}  // namespace

ProgressionData ParseProgressionData(std::string_view text, std::string_view fileName) {
  try {
    ProgressionData data =
        engine::json::ToRecord<ProgressionData>(engine::json::ParseTolerant(text, fileName));
    Check(data);
    return data;
  } catch (const engine::json::ParseError& error) {
    throw ProgressionDataError(error.what());
  } catch (const ConversionError& error) {
    throw ProgressionDataError(std::string(fileName) + ": " + error.what());
  }
}

ProgressionData LoadProgressionData() {
  const std::optional<std::string_view> text = engine::FindEmbeddedFile(kProgressionFile);
  if (!text) throw ProgressionDataError(std::string(kProgressionFile) + ": the file is missing");
  return ParseProgressionData(*text, kProgressionFile);
}

}  // namespace content
