/*
 * Turns the arena's JSON documents into the plain structs the builders use. A reader first has
 * ReadDocument fill record structs that mirror the JSON members; its callback then checks the
 * values and copies them into the public types. A failed check throws a ConversionError carrying
 * the member's path, so no partly filled result is returned. The Load functions run a reader on a
 * built-in document once and hand out references to the kept result.
 */
#include "content/arena/ArenaData.h"

#include <string>

#include "content/DataChecks.h"
#include "content/DataDocument.h"
#include "content/arena/PropModels.h"

namespace content {
namespace {

using engine::json::ConversionError;

// A new setting needs a field here, its name in RECORD_FIELDS, and a check and a copy in
// ReadArenaTuning. The margins are a vector, not an array of 4, so that a wrong count can be
// reported as such.
struct TuningRecord {
  std::vector<float> sideWidthOffsets;
  float groundHeight = 0, planeSize = 0, tileSize = 0;
  float propsSpawnDistance = 0, newPropSpawnDistance = 0;
  int propCount = 0;
  float chestSpawnDistance = 0, startClearance = 0;
  float navHalfSize = 0, navRecentreDistance = 0, navCellSize = 0, navObstacleRefreshSeconds = 0,
        navAgentRadius = 0;
  RECORD_FIELDS(sideWidthOffsets, groundHeight, planeSize, tileSize, propsSpawnDistance,
                newPropSpawnDistance, propCount, chestSpawnDistance, startClearance, navHalfSize,
                navRecentreDistance, navCellSize, navObstacleRefreshSeconds, navAgentRadius)
};

// Colours stay as text here; ToEntry parses them, so that a bad one can be reported with its place
// in the list.
struct PropRecord {
  std::string kind;
  std::vector<std::string> colors;
  float minScale = 0, maxScale = 0, minRotation = 0, maxRotation = 0;
  RECORD_FIELDS(kind, colors, minScale, maxScale, minRotation, maxRotation)
};

struct PropSetRecord {
  std::string name;
  std::vector<PropRecord> props;
  RECORD_FIELDS(name, props)
};

struct PropSetsRecord {
  std::vector<PropSetRecord> sets;
  RECORD_FIELDS(sets)
};

struct GroupRecord {
  glm::vec3 position{0.0f};
  int enemyIndex = 0, enemyCount = 0;
  float spawnDuration = 0, firstSpawnDelay = 0, enemyHP = 0, enemyScale = 0, enemySpeed = 0;
  int groupIndex = 0;
  float radius = 0;
  glm::vec3 playerOffset{0.0f};
  RECORD_FIELDS(position, enemyIndex, enemyCount, spawnDuration, firstSpawnDelay, enemyHP,
                enemyScale, enemySpeed, groupIndex, radius, playerOffset)
};

struct LevelRecord {
  float duration = 0;
  int spawnedPunchBagCount = 0;
  std::vector<GroupRecord> groups;
  RECORD_FIELDS(duration, spawnedPunchBagCount, groups)
};

struct LevelsRecord {
  std::vector<LevelRecord> levels;
  RECORD_FIELDS(levels)
};

// Indices count from zero: set 2, prop 0 and "kind" give "sets[2].props[0].kind".
std::string PropPath(size_t set, size_t prop, const char* member) {
  return "sets[" + std::to_string(set) + "].props[" + std::to_string(prop) + "]." + member;
}

// Checks one prop and converts it; set and prop serve only to build the paths in error messages.
PropEntry ToEntry(const PropRecord& record, size_t set, size_t prop) {
  if (!IsPropKind(record.kind)) {
    throw ConversionError(PropPath(set, prop, "kind"),
                          "\"" + record.kind + "\" is not a prop model");
  }
  // Equal limits are accepted and give a fixed size. Both faults are reported under minScale: a
  // range of 1.2 to 0.8 is refused there, even if maxScale is the mistyped one.
  if (record.minScale <= 0.0f || record.maxScale < record.minScale) {
    throw ConversionError(PropPath(set, prop, "minScale"),
                          "the scale range must be positive and not reversed");
  }
  // Since maxScale is at least minScale by now, this ceiling bounds both.
  CheckRange(record.maxScale, 0, 100, PropPath(set, prop, "maxScale"));
  CheckRange(record.minRotation, -3600, 3600, PropPath(set, prop, "minRotation"));
  CheckRange(record.maxRotation, -3600, 3600, PropPath(set, prop, "maxRotation"));
  PropEntry entry{record.kind,       {}, record.minScale, record.maxScale, record.minRotation,
                  record.maxRotation};
  // The colours keep the document's order, and an empty list gives an entry without colours. A bad
  // third colour is reported as "colors[2]" after the prop's path.
  for (size_t i = 0; i < record.colors.size(); ++i) {
    entry.colors.push_back(
        ColorAt(record.colors[i], PropPath(set, prop, "colors") + "[" + std::to_string(i) + "]"));
  }
  return entry;
}

// One group's spawning: how many, how fast, how strong; a stage spawns every group it lists.
LevelGroupEntry ToGroup(const GroupRecord& group, const std::string& path) {
  // The path passed in already ends with a dot, so a member name can be appended directly:
  // "levels[0].groups[3]." becomes "levels[0].groups[3].enemyIndex".
  CheckRange(group.enemyIndex, 0, 255, path + "enemyIndex");
  CheckRange(group.enemyCount, 0, 5000, path + "enemyCount");
  CheckRange(group.spawnDuration, 0, 3600, path + "spawnDuration");
  CheckRange(group.firstSpawnDelay, 0, 36000, path + "firstSpawnDelay");
  CheckRange(group.enemyHP, 0, 1e6, path + "enemyHP");
  CheckRange(group.enemyScale, 0, 20, path + "enemyScale");
  CheckRange(group.enemySpeed, 0, 100, path + "enemySpeed");
  CheckRange(group.groupIndex, 0, 10000, path + "groupIndex");
  CheckRange(group.radius, 0, 1000, path + "radius");
  // Filled by position, so this order must match the declaration of LevelGroupEntry. Swapping two
  // neighbouring floats, such as enemyHP and enemyScale, would still compile.
  return {group.position,        group.enemyIndex, group.enemyCount,  group.spawnDuration,
          group.firstSpawnDelay, group.enemyHP,    group.enemyScale,  group.enemySpeed,
          group.groupIndex,      group.radius,     group.playerOffset};
}

}  // namespace

ArenaTuning ReadArenaTuning(std::string_view text, std::string_view fileName) {
  return ReadDocument<TuningRecord>(text, fileName, [](const TuningRecord& record) {
    // The count must be checked first, as the loops below index four elements without looking at
    // the size.
    if (record.sideWidthOffsets.size() != 4) {
      throw ConversionError("sideWidthOffsets", "needs 4 margins: left, top, right, bottom");
    }
    for (size_t i = 0; i < 4; ++i) {
      CheckRange(record.sideWidthOffsets[i], -1, 2, "sideWidthOffsets[" + std::to_string(i) + "]");
    }
    CheckRange(record.groundHeight, -1000, 1000, "groundHeight");
    // CheckPositive rules out zero, while the range check that follows adds the ceiling; several
    // members below are paired in the same way.
    CheckPositive(record.planeSize, "planeSize");
    CheckRange(record.planeSize, 0, 10000, "planeSize");
    // BuildPlane divides by tileSize to get the number of texture repeats, so zero must not get
    // through.
    CheckPositive(record.tileSize, "tileSize");
    CheckRange(record.tileSize, 0, 1000, "tileSize");
    CheckRange(record.propsSpawnDistance, 0, 1000, "propsSpawnDistance");
    CheckPositive(record.newPropSpawnDistance, "newPropSpawnDistance");
    CheckRange(record.newPropSpawnDistance, 0, 1000, "newPropSpawnDistance");
    CheckNotNegative(record.propCount, "propCount");
    CheckRange(record.propCount, 0, 2000, "propCount");
    CheckPositive(record.chestSpawnDistance, "chestSpawnDistance");
    CheckRange(record.chestSpawnDistance, 0, 1000, "chestSpawnDistance");
    CheckRange(record.startClearance, 0, 100, "startClearance");
    // The navigation mesh is rebuilt around the player: at most 2,000 cells a side.
    CheckPositive(record.navHalfSize, "navHalfSize");
    CheckRange(record.navHalfSize, 0, 200, "navHalfSize");
    // The widest mesh is 2 * 200 = 400 units across, and 400 / 0.2 gives the 2,000 cells. Lowering
    // this floor or raising the ceiling of navHalfSize raises that limit, and the total grows with
    // its square. A half size of 45 with cells of 0.75 gives 120 a side.
    CheckRange(record.navCellSize, 0.2, 10, "navCellSize");
    CheckPositive(record.navRecentreDistance, "navRecentreDistance");
    CheckRange(record.navRecentreDistance, 0, 1000, "navRecentreDistance");
    CheckRange(record.navObstacleRefreshSeconds, 0, 600, "navObstacleRefreshSeconds");
    CheckPositive(record.navAgentRadius, "navAgentRadius");
    CheckRange(record.navAgentRadius, 0, 10, "navAgentRadius");
    // Starts with the defaults from the header, but the copies below replace all of them, so the
    // values come from the record.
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
  });
}

std::vector<PropSet> ReadPropSets(std::string_view text, std::string_view fileName) {
  return ReadDocument<PropSetsRecord>(text, fileName, [](const PropSetsRecord& record) {
    // PropsOf picks a set by clamping to the last index, which needs at least one to exist. A set
    // without props is accepted.
    if (record.sets.empty()) throw ConversionError("sets", "needs at least one prop set");
    std::vector<PropSet> sets;
    for (size_t s = 0; s < record.sets.size(); ++s) {
      PropSet set{record.sets[s].name, {}};
      for (size_t p = 0; p < record.sets[s].props.size(); ++p) {
        set.props.push_back(ToEntry(record.sets[s].props[p], s, p));
      }
      sets.push_back(std::move(set));
    }
    return sets;
  });
}

// Unlike the prop sets, an empty list of levels is accepted and gives an empty result; so is a
// level without groups.
std::vector<LevelEntry> ReadLevels(std::string_view text, std::string_view fileName) {
  return ReadDocument<LevelsRecord>(text, fileName, [](const LevelsRecord& record) {
    std::vector<LevelEntry> levels;
    for (size_t l = 0; l < record.levels.size(); ++l) {
      const LevelRecord& level = record.levels[l];
      // The prefix is shared by the level's own members and its groups, so an error in the second
      // group of the fourth level starts with "levels[3].groups[1].".
      const std::string path = "levels[" + std::to_string(l) + "].";
      CheckRange(level.duration, 0, 36000, path + "duration");
      CheckRange(level.spawnedPunchBagCount, 0, 1000, path + "spawnedPunchBagCount");
      LevelEntry entry{level.duration, level.spawnedPunchBagCount, {}};
      for (size_t g = 0; g < level.groups.size(); ++g) {
        entry.groups.push_back(
            ToGroup(level.groups[g], path + "groups[" + std::to_string(g) + "]."));
      }
      levels.push_back(std::move(entry));
    }
    return levels;
  });
}

const ArenaTuning& LoadArenaTuning() {
  // The static is set up on the first call, and the language makes simultaneous first calls wait
  // for it. If the reader throws, it stays unset and the next call tries again.
  static const ArenaTuning tuning = LoadDocument("arena/arena.json", ReadArenaTuning);
  return tuning;
}

const std::vector<PropSet>& LoadPropSets() {
  // The sets stay in place until the program ends, so callers such as PropsOf can hold the
  // reference without copying.
  static const std::vector<PropSet> sets = LoadDocument("arena/props.json", ReadPropSets);
  return sets;
}

const std::vector<LevelEntry>& LoadLevels() {
  // Validation covers the whole document on first use, so a bad value in a late level stops the
  // earlier ones from loading too.
  static const std::vector<LevelEntry> levels = LoadDocument("arena/levels.json", ReadLevels);
  return levels;
}

}  // namespace content
