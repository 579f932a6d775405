#pragma once
// The arena's designer values: data/arena/arena.json (view margins, ground, props, navigation
// mesh), data/arena/props.json (the prop sets of the stage themes) and data/arena/levels.json
// (the stage database). Colours are written "#RRGGBB" or "#RRGGBBAA".
//
// The readers take a document's text and the file name that labels their messages; a
// malformed document throws DataError (content/DataError.h), whose message names the file and
// the member ("data/arena/props.json: sets[2].props[0].kind: ...").
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

struct ArenaTuning {
  // Left, Top, Right, Bottom margins of the widened view, in viewport units.
  std::array<float, 4> sideWidthOffsets{0.35f, 0.25f, 0.35f, 0.2f};
  float groundHeight = 0.0f;
  float planeSize = 160.0f;
  // World size of one square of the ground's pattern.
  float tileSize = 4.0f;
  float propsSpawnDistance = 2.5f;
  float newPropSpawnDistance = 2.5f;
  int propCount = 40;
  float chestSpawnDistance = 50.0f;
  float startClearance = 4.0f;
  float navHalfSize = 45.0f;
  float navRecentreDistance = 20.0f;
  float navCellSize = 0.75f;
  float navObstacleRefreshSeconds = 3.0f;
  float navAgentRadius = 0.5f;
};

// One kind of prop in a set: the model's name (PropModels.h), its colours and the ranges of
// its uniform scale and yaw (degrees).
struct PropEntry {
  std::string kind;
  std::vector<glm::vec4> colors;
  float minScale = 1.0f;
  float maxScale = 1.0f;
  float minRotation = 0.0f;
  float maxRotation = 360.0f;
};

struct PropSet {
  std::string name;
  std::vector<PropEntry> props;
};

// One enemy group of a stage as the stage database places it.
struct LevelGroupEntry {
  glm::vec3 position{0.0f};
  int enemyIndex = 0;
  int enemyCount = 0;
  float spawnDuration = 0;
  float firstSpawnDelay = 0;
  float enemyHP = 0;
  float enemyScale = 1;
  float enemySpeed = 0;
  int groupIndex = 0;
  float radius = 10.0f;  // of the circle the group spawns on
  glm::vec3 playerOffset{0.0f};
};

struct LevelEntry {
  float duration = 0;
  int spawnedPunchBagCount = 0;
  std::vector<LevelGroupEntry> groups;
};

ArenaTuning ReadArenaTuning(std::string_view text, std::string_view fileName);
// Every kind named must be a known model.
std::vector<PropSet> ReadPropSets(std::string_view text, std::string_view fileName);
std::vector<LevelEntry> ReadLevels(std::string_view text, std::string_view fileName);

// The built-in documents (embedded data/arena/*.json); a malformed one throws as above.
const ArenaTuning& LoadArenaTuning();
const std::vector<PropSet>& LoadPropSets();
const std::vector<LevelEntry>& LoadLevels();

}  // namespace content
