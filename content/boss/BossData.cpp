/*
 * Turns the boss JSON text into a BossDocument and refuses values the game cannot use.
 * LoadBossDocument hands the parser to LoadDocument, ParseBossDocument reads the records, and
 * Check then walks the whole document, going through CheckBoss and CheckShape for each entry of
 * the boss list. Each check is given the member's path, which grows on the way down, so that an
 * error can name the exact value. The checks only read the document; no value is corrected or
 * filled in.
 */
#include "content/boss/BossData.h"

#include <string>

#include "content/DataDocument.h"

namespace content {
namespace {

using engine::json::ConversionError;

// A namespace-scope initializer_list keeps its backing array for as long as the list itself lives,
// so it can be handed to CheckOneOf on each call.
const std::initializer_list<std::string_view> kShapes = {"rectangle", "circle", "line"};

// Sizes of a shape in metres; 0 where the shape's kind does not use them.
void CheckShape(const BossShapeData& shape, const std::string& path) {
  // The path is a prefix that already ends in its dot: "bosses[2].arena." plus "shape" gives
  // "bosses[2].arena.shape".
  CheckOneOf(shape.shape, path + "shape", kShapes);
  CheckRange(shape.width, 0, 200, path + "width");
  CheckRange(shape.height, 0, 200, path + "height");
  CheckRange(shape.radius, 0, 100, path + "radius");
  CheckRange(shape.length, 0, 200, path + "length");
}

void CheckBoss(const BossLookData& boss, const std::string& path) {
  if (boss.name.empty()) throw ConversionError(path + "name", "is empty");
  // The range below starts at 0, which it has to accept for optional sizes, so the positive check
  // is what keeps a zero scale out. The same pair guards colliderRadius and several document
  // values.
  CheckPositive(boss.scale, path + "scale");
  CheckRange(boss.scale, 0, 20, path + "scale");
  CheckOneOf(boss.torso, path + "torso", {"sphere", "box", "capsule", "cylinder"});
  CheckColor(boss.body, path + "body");
  CheckColor(boss.belly, path + "belly");
  CheckColor(boss.fist, path + "fist");
  CheckColor(boss.eye, path + "eye");
  // The look has room for this many.
  CheckRange(boss.horns, 0, 4, path + "horns");
  // The limits for horns and spikes match the clamps in AddHornsAndSpikes; raise both together or
  // the extra ones are not built.
  CheckRange(boss.spikes, 0, 6, path + "spikes");
  CheckShape(boss.arena, path + "arena.");
  if (boss.arena.shape == "rectangle") {
    // Walled in; posts go round it a step at a time.
    CheckRange(boss.arena.width, 1, 200, path + "arena.width");
    CheckRange(boss.arena.height, 1, 200, path + "arena.height");
  }
  CheckShape(boss.areaShape, path + "areaShape.");
  // An empty attack list passes here, since the loop has nothing to look at.
  for (size_t a = 0; a < boss.attacks.size(); ++a) {
    CheckOneOf(boss.attacks[a], path + "attacks[" + std::to_string(a) + "]", {"area", "charge"});
  }
  CheckRange(boss.pushForce, 0, 100, path + "pushForce");
  CheckRange(boss.touchDamageDistance, 0, 20, path + "touchDamageDistance");
  CheckPositive(boss.colliderRadius, path + "colliderRadius");
  CheckRange(boss.colliderRadius, 0, 20, path + "colliderRadius");
}

void Check(const BossDocument& document) {
  CheckPositive(document.dropHeight, "dropHeight");
  CheckRange(document.dropHeight, 0, 200, "dropHeight");
  CheckPositive(document.walls.height, "walls.height");
  CheckRange(document.walls.height, 0, 50, "walls.height");
  CheckPositive(document.walls.thickness, "walls.thickness");
  CheckRange(document.walls.thickness, 0, 20, "walls.thickness");
  CheckRange(document.walls.sink, 0, 50, "walls.sink");
  // A post every few metres of wall; 0 puts them at the corners only.
  if (document.walls.postEvery != 0)
    CheckRange(document.walls.postEvery, 0.5, 200, "walls.postEvery");
  CheckColor(document.walls.color, "walls.color");
  CheckColor(document.walls.capColor, "walls.capColor");
  CheckPositive(document.projectile.radius, "projectile.radius");
  CheckRange(document.projectile.radius, 0, 10, "projectile.radius");
  CheckColor(document.projectile.color, "projectile.color");
  CheckColor(document.projectile.glowColor, "projectile.glowColor");
  CheckColor(document.marker.color, "marker.color");
  CheckColor(document.marker.rimColor, "marker.rimColor");
  CheckColor(document.lane.color, "lane.color");
  CheckColor(document.lane.stripeColor, "lane.stripeColor");
  if (document.bosses.empty()) throw ConversionError("bosses", "needs at least one boss");
  // The index goes into the path, so a fault in the third boss is reported under "bosses[2].".
  for (size_t i = 0; i < document.bosses.size(); ++i) {
    CheckBoss(document.bosses[i], "bosses[" + std::to_string(i) + "].");
  }
}

}  // namespace

BossDocument ParseBossDocument(std::string_view text, std::string_view fileName) {
  // The callback takes the document by value and returns it once Check has passed; a
  // ConversionError thrown by Check leaves before the return, so no half-checked document comes
  // out.
  return ReadDocument<BossDocument>(text, fileName, [](BossDocument document) {
    Check(document);
    return document;
  });
}

BossDocument LoadBossDocument() {
  return LoadDocument(kBossDataFile, ParseBossDocument);
}

}  // namespace content
