/*
 * Reads the enemy document and refuses values that the builders can't work with.
 * ParseEnemyDocument gives ReadDocument a callback that runs the unit, chest and group checks in
 * turn and hands the document back, so the first bad member ends the reading with its path.
 * LoadEnemyDocument takes the built-in file through the same steps. The builders lean on these
 * checks: they treat unknown names as a default and divide by body sizes without testing them.
 */
#include "content/enemies/EnemyData.h"

#include <initializer_list>
#include <string>

#include "content/DataChecks.h"
#include "content/DataDocument.h"

namespace content {
namespace {

using engine::json::ConversionError;

// A random pick between x and y, both within 0..max.
void CheckSpan(const glm::vec2& span, float max, const std::string& path) {
  // Written as a negated condition so that NaN, which fails every ordered comparison, is refused
  // too. With x no greater than y, only y needs the upper limit: {2, 5} passes and {5, 2} throws.
  if (!(span.x >= 0.0f && span.y >= span.x)) throw ConversionError(path, "needs 0 <= x <= y");
  CheckRange(span.y, 0, max, path + ".y");
}

// A size in metres, above 0.
void CheckSize(const glm::vec3& size, float max, const std::string& path) {
  // Zero must be kept out as well as negatives, because FrontDepth and BodyScale in EnemyLook.cpp
  // divide by these extents.
  CheckPositive(size.x, path + ".x");
  CheckPositive(size.y, path + ".y");
  CheckPositive(size.z, path + ".z");
  CheckRange(size.x, 0, max, path + ".x");
  CheckRange(size.y, 0, max, path + ".y");
  CheckRange(size.z, 0, max, path + ".z");
}

void CheckUnits(const EnemyDocument& document) {
  const UnitCommonData& unit = document.unit;
  CheckPositive(unit.colliderRadius, "unit.colliderRadius");
  CheckRange(unit.colliderRadius, 0, 10, "unit.colliderRadius");
  CheckPositive(unit.agentRadius, "unit.agentRadius");
  CheckRange(unit.agentRadius, 0, 10, "unit.agentRadius");
  CheckPositive(unit.obstacleSense, "unit.obstacleSense");
  CheckRange(unit.obstacleSense, 0, 20, "unit.obstacleSense");
  CheckRange(unit.angularSpeed, 0, 100000, "unit.angularSpeed");
  CheckColor(unit.flashColor, "unit.flashColor");
  CheckColor(unit.frozenColor, "unit.frozenColor");
  CheckColor(unit.iceColor, "unit.iceColor");
  // Every death bursts this many particles, and hundreds die at once.
  CheckRange(unit.deathParticles, 0, 200, "unit.deathParticles");
  CheckSpan(unit.deathSpeed, 100, "unit.deathSpeed");
  CheckSpan(unit.deathLifetime, 10, "unit.deathLifetime");
  // A minimum, not an exact count: further kinds are accepted and checked by the loop below like
  // the first twelve.
  if (static_cast<int>(document.units.size()) < kTunedEnemyKindCount) {
    throw ConversionError("units", "needs at least " + std::to_string(kTunedEnemyKindCount) +
                                       " entries, has " + std::to_string(document.units.size()));
  }
  for (size_t i = 0; i < document.units.size(); ++i) {
    const UnitLookData& look = document.units[i];
    // Ends in a dot so a member name can be added directly, giving "units[3].body" for the fourth
    // kind.
    const std::string path = "units[" + std::to_string(i) + "].";
    // The name also labels the unit's template and materials.
    if (look.name.empty()) throw ConversionError(path + "name", "is empty");
    // The list has to match the strings the look builder compares with. A kind added only here
    // would pass and then be built as a sphere.
    CheckOneOf(look.body, path + "body", {"sphere", "capsule", "box", "cylinder", "cone"});
    CheckSize(look.size, 20, path + "size");
    CheckColor(look.color, path + "color");
    CheckColor(look.accent, path + "accent");
    CheckColor(look.eye, path + "eye");
    // The face places one eye in the middle or one on each side; a third would land on top of the
    // second.
    if (look.eyes != 1 && look.eyes != 2) throw ConversionError(path + "eyes", "must be 1 or 2");
    CheckOneOf(look.mood, path + "mood", {"smile", "grin", "frown", "angry", "sleepy"});
    CheckOneOf(look.feature, path + "feature",
               {"none", "leaf", "flame", "antennae", "spikes", "horns", "ears"});
    CheckOneOf(look.walk, path + "walk", {"waddle", "march", "hop", "stomp"});
    // The step cycle advances by speed times stride, so a stride of zero would let the unit slide
    // along without stepping.
    CheckPositive(look.stride, path + "stride");
    CheckRange(look.stride, 0, 20, path + "stride");
  }
}

void CheckChest(const ChestData& chest) {
  CheckSize(chest.size, 20, "chest.size");
  CheckColor(chest.wood, "chest.wood");
  CheckColor(chest.lid, "chest.lid");
  CheckColor(chest.band, "chest.band");
  CheckColor(chest.glint, "chest.glint");
  for (size_t i = 0; i < chest.items.size(); ++i) {
    const ChestItemData& item = chest.items[i];
    const std::string path = "chest.items[" + std::to_string(i) + "].";
    CheckOneOf(item.item, path + "item", {"money", "xp", "hp", "bomb", "magnet"});
    // The negated form refuses NaN as well as negative chances.
    if (!(item.chance >= 0.0f)) throw ConversionError(path + "chance", "must be 0 or above");
    CheckRange(item.chance, 0, 1000, path + "chance");
    CheckRange(item.minAmount, 0, 1e6, path + "minAmount");
    CheckRange(item.maxAmount, 0, 1e6, path + "maxAmount");
    // Equal amounts are allowed.
    if (!(item.maxAmount >= item.minAmount)) {
      throw ConversionError(path + "maxAmount", "must be at least minAmount");
    }
  }
}

// Shared by the view zone and the side zones; path ends in a dot, ready for the member name.
void CheckZone(const SpawnZoneData& zone, const std::string& path) {
  CheckOneOf(zone.shapes, path + "shapes", {"circle", "rectangle", "line"});
  CheckRange(zone.length, 0, 1000, path + "length");
}

void CheckGroup(const GroupData& group) {
  const SpawnShapeData& shape = group.shape;
  CheckOneOf(shape.kind, "group.shape.kind", {"circle", "rectangle", "line"});
  // Checked for the other kinds too, although only a line uses it; the default "x" passes.
  CheckOneOf(shape.axis, "group.shape.axis", {"x", "y", "z"});
  // Spawn places tried around the group each time it places a unit.
  CheckRange(shape.posCount, 1, 5000, "group.shape.posCount");
  CheckPositive(shape.distance, "group.shape.distance");
  CheckRange(shape.distance, 0, 100, "group.shape.distance");
  CheckRange(shape.radius, 0, 1000, "group.shape.radius");
  CheckRange(shape.width, 0, 1000, "group.shape.width");
  CheckRange(shape.height, 0, 1000, "group.shape.height");
  CheckRange(shape.length, 0, 1000, "group.shape.length");
  CheckZone(group.viewZone, "group.viewZone.");
  // Zones are matched to sides by position alone, so a missing one would shift those after it to
  // the wrong side.
  if (group.sideZones.size() != 4) {
    throw ConversionError("group.sideZones", "needs 4 zones (left, right, top, bottom)");
  }
  for (size_t i = 0; i < group.sideZones.size(); ++i) {
    CheckZone(group.sideZones[i], "group.sideZones[" + std::to_string(i) + "].");
  }
}

}  // namespace

EnemyDocument ParseEnemyDocument(std::string_view text, std::string_view fileName) {
  // Takes the document by value and returns it, so a caller gets one only after the three checks
  // have passed.
  return ReadDocument<EnemyDocument>(text, fileName, [](EnemyDocument document) {
    CheckUnits(document);
    CheckChest(document.chest);
    CheckGroup(document.group);
    return document;
  });
}

EnemyDocument LoadEnemyDocument() {
  return LoadDocument(kEnemyDataFile, ParseEnemyDocument);
}

}  // namespace content
