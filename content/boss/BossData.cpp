#include "content/boss/BossData.h"

#include <optional>
#include <stdexcept>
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

void Check(const BossDocument& document) {
  CheckPositive(document.dropHeight, "dropHeight");
  CheckPositive(document.walls.height, "walls.height");
  CheckPositive(document.walls.thickness, "walls.thickness");
  CheckColor(document.walls.color, "walls.color");
  CheckColor(document.walls.capColor, "walls.capColor");
  CheckPositive(document.projectile.radius, "projectile.radius");
  CheckColor(document.projectile.color, "projectile.color");
  CheckColor(document.projectile.glowColor, "projectile.glowColor");
  CheckColor(document.marker.color, "marker.color");
  CheckColor(document.marker.rimColor, "marker.rimColor");
  CheckColor(document.lane.color, "lane.color");
  CheckColor(document.lane.stripeColor, "lane.stripeColor");
  if (document.bosses.empty()) throw ConversionError("bosses", "needs at least one boss");
  for (size_t i = 0; i < document.bosses.size(); ++i) {
    const BossLookData& boss = document.bosses[i];
    const std::string path = "bosses[" + std::to_string(i) + "].";
    if (boss.name.empty()) throw ConversionError(path + "name", "is empty");
    CheckPositive(boss.scale, path + "scale");
    CheckOneOf(boss.torso, path + "torso", {"sphere", "box", "capsule", "cylinder"});
    CheckColor(boss.body, path + "body");
    CheckColor(boss.belly, path + "belly");
    CheckColor(boss.fist, path + "fist");
    CheckColor(boss.eye, path + "eye");
    CheckOneOf(boss.arena.shape, path + "arena.shape", {"rectangle", "circle", "line"});
    CheckOneOf(boss.areaShape.shape, path + "areaShape.shape", {"rectangle", "circle", "line"});
    for (size_t a = 0; a < boss.attacks.size(); ++a) {
      CheckOneOf(boss.attacks[a], path + "attacks[" + std::to_string(a) + "]", {"area", "charge"});
    }
    CheckPositive(boss.colliderRadius, path + "colliderRadius");
  }
}

}  // namespace

BossDocument ParseBossDocument(std::string_view text, std::string_view fileName) {
  try {
    BossDocument document =
        engine::json::ToRecord<BossDocument>(engine::json::ParseTolerant(text, fileName));
    Check(document);
    return document;
  } catch (const engine::json::ParseError& error) {
    throw BossDataError(error.what());
  } catch (const ConversionError& error) {
    throw BossDataError(std::string(fileName) + ": " + error.what());
  }
}

BossDocument LoadBossDocument() {
  const std::optional<std::string_view> text = engine::FindEmbeddedFile(kBossDataFile);
  if (!text) throw BossDataError(std::string(kBossDataFile) + ": the file is missing");
  return ParseBossDocument(*text, kBossDataFile);
}

glm::vec4 BossColor(const std::string& text) {
  return ParseColor(text);
}

engine::Curve BossCurve(const std::vector<CurveKeyData>& keys) {
  std::vector<engine::Keyframe> frames;
  for (const CurveKeyData& key : keys) frames.push_back({key.t, key.v, key.in, key.out});
  return engine::Curve(std::move(frames));
}

}  // namespace content
