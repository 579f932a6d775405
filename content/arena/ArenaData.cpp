#include "content/arena/ArenaData.h"

#include <stdexcept>
#include <string>

#include "content/arena/PropModels.h"
#include "content/stage/StageData.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"

namespace content {
namespace {

using engine::json::ConversionError;

struct TuningRecord {
  std::vector<float> sideWidthOffsets;
  float groundHeight = 0, planeSize = 0, tileSize = 0;
  float propsSpawnDistance = 0, newPropSpawnDistance = 0;
  int propCount = 0;
  float chestSpawnDistance = 0, startClearance = 0;
  float navHalfSize = 0, navRecentreDistance = 0, navCellSize = 0, navObstacleRefreshSeconds = 0,
        navAgentRadius = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("sideWidthOffsets", sideWidthOffsets);
    field("groundHeight", groundHeight);
    field("planeSize", planeSize);
    field("tileSize", tileSize);
    field("propsSpawnDistance", propsSpawnDistance);
    field("newPropSpawnDistance", newPropSpawnDistance);
    field("propCount", propCount);
    field("chestSpawnDistance", chestSpawnDistance);
    field("startClearance", startClearance);
    field("navHalfSize", navHalfSize);
    field("navRecentreDistance", navRecentreDistance);
    field("navCellSize", navCellSize);
    field("navObstacleRefreshSeconds", navObstacleRefreshSeconds);
    field("navAgentRadius", navAgentRadius);
  }
};

struct PropRecord {
  std::string kind;
  std::vector<std::string> colors;
  float minScale = 0, maxScale = 0, minRotation = 0, maxRotation = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("kind", kind);
    field("colors", colors);
    field("minScale", minScale);
    field("maxScale", maxScale);
    field("minRotation", minRotation);
    field("maxRotation", maxRotation);
  }
};

struct PropSetRecord {
  std::string name;
  std::vector<PropRecord> props;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("name", name);
    field("props", props);
  }
};

struct PropSetsRecord {
  std::vector<PropSetRecord> sets;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("sets", sets);
  }
};

struct GroupRecord {
  glm::vec3 position{0.0f};
  int enemyIndex = 0, enemyCount = 0;
  float spawnDuration = 0, firstSpawnDelay = 0, enemyHP = 0, enemyScale = 0, enemySpeed = 0;
  int groupIndex = 0;
  float radius = 0;
  glm::vec3 playerOffset{0.0f};
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("position", position);
    field("enemyIndex", enemyIndex);
    field("enemyCount", enemyCount);
    field("spawnDuration", spawnDuration);
    field("firstSpawnDelay", firstSpawnDelay);
    field("enemyHP", enemyHP);
    field("enemyScale", enemyScale);
    field("enemySpeed", enemySpeed);
    field("groupIndex", groupIndex);
    field("radius", radius);
    field("playerOffset", playerOffset);
  }
};

struct LevelRecord {
  float duration = 0;
  int spawnedPunchBagCount = 0;
  std::vector<GroupRecord> groups;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("duration", duration);
    field("spawnedPunchBagCount", spawnedPunchBagCount);
    field("groups", groups);
  }
};

struct LevelsRecord {
  std::vector<LevelRecord> levels;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("levels", levels);
  }
};

// Parses and converts, naming the file in every message.
template <class Record>
Record ReadDocument(std::string_view text, std::string_view fileName) {
  const engine::json::Json json = engine::json::ParseTolerant(text, fileName);
  try {
    return engine::json::ToRecord<Record>(json);
  } catch (const ConversionError& error) {
    throw ConversionError(error.path(), error.problem(), std::string(fileName));
  }
}

[[noreturn]] void Refuse(std::string_view fileName, const std::string& path,
                         const std::string& problem) {
  throw ConversionError(path, problem, std::string(fileName));
}

void RequirePositive(float value, std::string_view fileName, const char* member) {
  if (!(value > 0.0f)) Refuse(fileName, member, "must be greater than 0");
}

std::string PropPath(size_t set, size_t prop, const char* member) {
  return "sets[" + std::to_string(set) + "].props[" + std::to_string(prop) + "]." + member;
}

PropEntry ToEntry(const PropRecord& record, std::string_view fileName, size_t set, size_t prop) {
  if (!IsPropKind(record.kind)) {
    Refuse(fileName, PropPath(set, prop, "kind"), "\"" + record.kind + "\" is not a prop model");
  }
  if (record.minScale <= 0.0f || record.maxScale < record.minScale) {
    Refuse(fileName, PropPath(set, prop, "minScale"),
           "the scale range must be positive and not reversed");
  }
  PropEntry entry{record.kind,       {}, record.minScale, record.maxScale, record.minRotation,
                  record.maxRotation};
  for (size_t i = 0; i < record.colors.size(); ++i) {
    try {
      entry.colors.push_back(ParseColor(record.colors[i]));
    } catch (const std::invalid_argument& error) {
      Refuse(fileName, PropPath(set, prop, "colors") + "[" + std::to_string(i) + "]", error.what());
    }
  }
  return entry;
}

template <class T>
T ReadEmbedded(const char* name, T (*read)(std::string_view, std::string_view)) {
  const auto text = engine::FindEmbeddedFile(name);
  if (!text) throw std::runtime_error(std::string(name) + ": not built into the program");
  return read(*text, name);
}

}  // namespace

ArenaTuning ReadArenaTuning(std::string_view text, std::string_view fileName) {
  const auto record = ReadDocument<TuningRecord>(text, fileName);
  if (record.sideWidthOffsets.size() != 4) {
    Refuse(fileName, "sideWidthOffsets", "needs 4 margins: left, top, right, bottom");
  }
  RequirePositive(record.planeSize, fileName, "planeSize");
  RequirePositive(record.tileSize, fileName, "tileSize");
  RequirePositive(record.newPropSpawnDistance, fileName, "newPropSpawnDistance");
  RequirePositive(record.chestSpawnDistance, fileName, "chestSpawnDistance");
  RequirePositive(record.navHalfSize, fileName, "navHalfSize");
  RequirePositive(record.navRecentreDistance, fileName, "navRecentreDistance");
  RequirePositive(record.navCellSize, fileName, "navCellSize");
  RequirePositive(record.navAgentRadius, fileName, "navAgentRadius");
  if (record.propCount < 0) Refuse(fileName, "propCount", "must not be negative");
  ArenaTuning tuning;
  for (size_t i = 0; i < 4; ++i) tuning.sideWidthOffsets[i] = record.sideWidthOffsets[i];
  tuning.groundHeight = record.groundHeight;
  tuning.planeSize = record.planeSize;
  tuning.tileSize = record.tileSize;
  tuning.propsSpawnDistance = record.propsSpawnDistance;
  tuning.newPropSpawnDistance = record.newPropSpawnDistance;
  tuning.propCount = record.propCount;
  tuning.chestSpawnDistance = record.chestSpawnDistance;
  tuning.startClearance = record.startClearance;
  tuning.navHalfSize = record.navHalfSize;
  tuning.navRecentreDistance = record.navRecentreDistance;
  tuning.navCellSize = record.navCellSize;
  tuning.navObstacleRefreshSeconds = record.navObstacleRefreshSeconds;
  tuning.navAgentRadius = record.navAgentRadius;
  return tuning;
}

std::vector<PropSet> ReadPropSets(std::string_view text, std::string_view fileName) {
  const auto record = ReadDocument<PropSetsRecord>(text, fileName);
  if (record.sets.empty()) Refuse(fileName, "sets", "needs at least one prop set");
  std::vector<PropSet> sets;
  for (size_t s = 0; s < record.sets.size(); ++s) {
    PropSet set{record.sets[s].name, {}};
    for (size_t p = 0; p < record.sets[s].props.size(); ++p) {
      set.props.push_back(ToEntry(record.sets[s].props[p], fileName, s, p));
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

std::vector<LevelEntry> ReadLevels(std::string_view text, std::string_view fileName) {
  const auto record = ReadDocument<LevelsRecord>(text, fileName);
  std::vector<LevelEntry> levels;
  for (const LevelRecord& level : record.levels) {
    LevelEntry entry{level.duration, level.spawnedPunchBagCount, {}};
    for (const GroupRecord& group : level.groups) {
      entry.groups.push_back({group.position, group.enemyIndex, group.enemyCount,
                              group.spawnDuration, group.firstSpawnDelay, group.enemyHP,
                              group.enemyScale, group.enemySpeed, group.groupIndex, group.radius,
                              group.playerOffset});
    }
    levels.push_back(std::move(entry));
  }
  return levels;
}

const ArenaTuning& LoadArenaTuning() {
  static const ArenaTuning tuning = ReadEmbedded("arena/arena.json", ReadArenaTuning);
  return tuning;
}

const std::vector<PropSet>& LoadPropSets() {
  static const std::vector<PropSet> sets = ReadEmbedded("arena/props.json", ReadPropSets);
  return sets;
}

const std::vector<LevelEntry>& LoadLevels() {
  static const std::vector<LevelEntry> levels = ReadEmbedded("arena/levels.json", ReadLevels);
  return levels;
}

}  // namespace content
