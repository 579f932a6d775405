#include "content/enemies/EnemyData.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "content/DataChecks.h"
#include "content/stage/StageData.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"

namespace content {
namespace {

using engine::json::ConversionError;

void CheckPositive(float value, const std::string& path) {
  if (!(value > 0.0f)) throw ConversionError(path, "must be above 0");
}

void CheckRange(const glm::vec2& range, const std::string& path) {
  if (!(range.x >= 0.0f && range.y >= range.x)) {
    throw ConversionError(path, "needs 0 <= x <= y");
  }
}

void CheckUnits(const EnemyDocument& document) {
  const UnitCommonData& unit = document.unit;
  CheckPositive(unit.colliderRadius, "unit.colliderRadius");
  CheckPositive(unit.agentRadius, "unit.agentRadius");
  CheckPositive(unit.obstacleSense, "unit.obstacleSense");
  CheckColor(unit.flashColor, "unit.flashColor");
  CheckColor(unit.frozenColor, "unit.frozenColor");
  CheckColor(unit.iceColor, "unit.iceColor");
  CheckRange(unit.deathSpeed, "unit.deathSpeed");
  CheckRange(unit.deathLifetime, "unit.deathLifetime");
  if (static_cast<int>(document.units.size()) != kEnemyKindCount) {
    throw ConversionError("units", "needs " + std::to_string(kEnemyKindCount) + " entries, has " +
                                       std::to_string(document.units.size()));
  }
  for (size_t i = 0; i < document.units.size(); ++i) {
    const UnitLookData& look = document.units[i];
    const std::string path = "units[" + std::to_string(i) + "].";
    if (look.name.empty()) throw ConversionError(path + "name", "is empty");
    CheckOneOf(look.body, path + "body", {"sphere", "capsule", "box", "cylinder", "cone"});
    CheckPositive(look.size.x, path + "size.x");
    CheckPositive(look.size.y, path + "size.y");
    CheckPositive(look.size.z, path + "size.z");
    CheckColor(look.color, path + "color");
    CheckColor(look.accent, path + "accent");
    CheckColor(look.eye, path + "eye");
    if (look.eyes != 1 && look.eyes != 2) throw ConversionError(path + "eyes", "must be 1 or 2");
    CheckOneOf(look.mood, path + "mood", {"smile", "grin", "frown", "angry", "sleepy"});
    CheckOneOf(look.feature, path + "feature",
               {"none", "leaf", "flame", "antennae", "spikes", "horns", "ears"});
    CheckOneOf(look.walk, path + "walk", {"waddle", "march", "hop", "stomp"});
    CheckPositive(look.stride, path + "stride");
  }
}

void CheckChest(const ChestData& chest) {
  CheckPositive(chest.size.x, "chest.size.x");
  CheckPositive(chest.size.y, "chest.size.y");
  CheckPositive(chest.size.z, "chest.size.z");
  CheckColor(chest.wood, "chest.wood");
  CheckColor(chest.lid, "chest.lid");
  CheckColor(chest.band, "chest.band");
  CheckColor(chest.glint, "chest.glint");
  for (size_t i = 0; i < chest.items.size(); ++i) {
    const ChestItemData& item = chest.items[i];
    const std::string path = "chest.items[" + std::to_string(i) + "].";
    CheckOneOf(item.item, path + "item", {"money", "xp", "hp", "bomb", "magnet"});
    if (!(item.chance >= 0.0f)) throw ConversionError(path + "chance", "must be 0 or above");
    if (!(item.maxAmount >= item.minAmount)) {
      throw ConversionError(path + "maxAmount", "must be at least minAmount");
    }
  }
}

void CheckZone(const SpawnZoneData& zone, const std::string& path) {
  CheckOneOf(zone.shapes, path + "shapes", {"circle", "rectangle", "line"});
}

void CheckGroup(const GroupData& group) {
  const SpawnShapeData& shape = group.shape;
  CheckOneOf(shape.kind, "group.shape.kind", {"circle", "rectangle", "line"});
  CheckOneOf(shape.axis, "group.shape.axis", {"x", "y", "z"});
  if (shape.posCount <= 0) throw ConversionError("group.shape.posCount", "must be above 0");
  CheckPositive(shape.distance, "group.shape.distance");
  CheckZone(group.viewZone, "group.viewZone.");
  if (group.sideZones.size() != 4) {
    throw ConversionError("group.sideZones", "needs 4 zones (left, right, top, bottom)");
  }
  for (size_t i = 0; i < group.sideZones.size(); ++i) {
    CheckZone(group.sideZones[i], "group.sideZones[" + std::to_string(i) + "].");
  }
}

}  // namespace

EnemyDocument ParseEnemyDocument(std::string_view text, std::string_view fileName) {
  try {
    EnemyDocument document =
        engine::json::ToRecord<EnemyDocument>(engine::json::ParseTolerant(text, fileName));
    CheckUnits(document);
    CheckChest(document.chest);
    CheckGroup(document.group);
    return document;
  } catch (const engine::json::ParseError& error) {
    throw EnemyDataError(error.what());
  } catch (const ConversionError& error) {
    throw EnemyDataError(std::string(fileName) + ": " + error.what());
  }
}

EnemyDocument LoadEnemyDocument() {
  const std::optional<std::string_view> text = engine::FindEmbeddedFile(kEnemyDataFile);
  if (!text) throw EnemyDataError(std::string(kEnemyDataFile) + ": the file is missing");
  return ParseEnemyDocument(*text, kEnemyDataFile);
}

}  // namespace content
