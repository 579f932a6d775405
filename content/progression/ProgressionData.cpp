#include "content/progression/ProgressionData.h"

#include <cstdlib>
#include <optional>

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
    try {
      ParseColour(xp.gems[i].color);
    } catch (const std::invalid_argument&) {
      throw ConversionError(path + ".color",
                            "\"" + xp.gems[i].color + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    }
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

glm::vec4 ParseColour(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
    throw std::invalid_argument("not a colour");
  }
  glm::vec4 colour{1.0f};
  for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
    const std::string pair(text.substr(1 + channel * 2, 2));
    char* end = nullptr;
    const long value = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) throw std::invalid_argument("not a colour");
    colour[static_cast<int>(channel)] = static_cast<float>(value) / 255.0f;
  }
  return colour;
}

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
