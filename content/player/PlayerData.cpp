#include "content/player/PlayerData.h"

#include <optional>
#include <stdexcept>

#include "content/DataChecks.h"
#include "content/stage/StageData.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"

namespace content {
namespace {

using engine::json::ConversionError;

constexpr std::string_view kDocument = "player/player.json";

using KeyRecord = CurveKeyRecord;
using CurveRecord = std::vector<KeyRecord>;

struct BodyRecord {
  float maxHP = 0, hpRegen = 0, collectableSense = 0, takeDamageDistance = 0, takeDamageDelay = 0;
  CurveRecord collectXPCurve;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("maxHP", maxHP);
    field("hpRegen", hpRegen);
    field("collectableSense", collectableSense);
    field("takeDamageDistance", takeDamageDistance);
    field("takeDamageDelay", takeDamageDelay);
    field("collectXPCurve", collectXPCurve);
  }
};

struct MovementRecord {
  float speed = 0, obstacleSense = 0, rotationLerpSpeed = 0, playArea = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("speed", speed);
    field("obstacleSense", obstacleSense);
    field("rotationLerpSpeed", rotationLerpSpeed);
    field("playArea", playArea);
  }
};

struct AttackRecord {
  float attackRange = 0, attackDamage = 0, attackSpeed = 0, punchAnimDelay = 0, punchVolume = 0;
  CurveRecord targetMoveCurve, shakeCurve;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("attackRange", attackRange);
    field("attackDamage", attackDamage);
    field("attackSpeed", attackSpeed);
    field("punchAnimDelay", punchAnimDelay);
    field("punchVolume", punchVolume);
    field("targetMoveCurve", targetMoveCurve);
    field("shakeCurve", shakeCurve);
  }
};

struct ArmsRecord {
  int segmentCount = 0;
  float angle = 0;
  glm::vec3 scale{0.0f};
  CurveRecord moveCurve;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("segmentCount", segmentCount);
    field("angle", angle);
    field("scale", scale);
    field("moveCurve", moveCurve);
  }
};

struct SoundRecord {
  std::vector<std::string> clips;
  float volumeMultiplier = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("clips", clips);
    field("volumeMultiplier", volumeMultiplier);
  }
};

struct LookRecord {
  std::string suit, suitShade, skin, glove, band, ink, arrow, flash, heal, hpFill, hpBack;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("suit", suit);
    field("suitShade", suitShade);
    field("skin", skin);
    field("glove", glove);
    field("band", band);
    field("ink", ink);
    field("arrow", arrow);
    field("flash", flash);
    field("heal", heal);
    field("hpFill", hpFill);
    field("hpBack", hpBack);
  }
};

struct PlayerRecord {
  BodyRecord body;
  MovementRecord movement;
  AttackRecord attack;
  ArmsRecord arms;
  SoundRecord punchSound;
  LookRecord look;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("body", body);
    field("movement", movement);
    field("attack", attack);
    field("arms", arms);
    field("punchSound", punchSound);
    field("look", look);
  }
};

// Values the body and the punch divide by or cannot do without.
void RequirePositive(float value, const char* path) {
  if (!(value > 0.0f)) throw ConversionError(path, "must be greater than 0");
}
void RequireNotNegative(float value, const char* path) {
  if (!(value >= 0.0f)) throw ConversionError(path, "must not be negative");
}

PlayerDesign Convert(const PlayerRecord& record) {
  PlayerDesign design;
  const BodyRecord& body = record.body;
  RequirePositive(body.maxHP, "body.maxHP");
  RequireNotNegative(body.hpRegen, "body.hpRegen");
  RequireNotNegative(body.collectableSense, "body.collectableSense");
  RequirePositive(body.takeDamageDistance, "body.takeDamageDistance");
  RequireNotNegative(body.takeDamageDelay, "body.takeDamageDelay");
  design.maxHP = body.maxHP;
  design.hpRegen = body.hpRegen;
  design.collectableSense = body.collectableSense;
  design.takeDamageDistance = body.takeDamageDistance;
  design.takeDamageDelay = body.takeDamageDelay;
  ReadCurve(body.collectXPCurve, design.collectXPCurve);

  const MovementRecord& movement = record.movement;
  RequireNotNegative(movement.speed, "movement.speed");
  RequireNotNegative(movement.obstacleSense, "movement.obstacleSense");
  RequirePositive(movement.playArea, "movement.playArea");
  design.speed = movement.speed;
  design.obstacleSense = movement.obstacleSense;
  design.rotationLerpSpeed = movement.rotationLerpSpeed;
  design.playArea = movement.playArea;

  const AttackRecord& attack = record.attack;
  RequirePositive(attack.attackRange, "attack.attackRange");
  RequireNotNegative(attack.attackDamage, "attack.attackDamage");
  RequirePositive(attack.attackSpeed, "attack.attackSpeed");
  RequireNotNegative(attack.punchAnimDelay, "attack.punchAnimDelay");
  design.attackRange = attack.attackRange;
  design.attackDamage = attack.attackDamage;
  design.attackSpeed = attack.attackSpeed;
  design.punchAnimDelay = attack.punchAnimDelay;
  design.punchVolume = attack.punchVolume;
  ReadCurve(attack.targetMoveCurve, design.targetMoveCurve);
  ReadCurve(attack.shakeCurve, design.shakeCurve);

  const ArmsRecord& arms = record.arms;
  if (arms.segmentCount < 2 || arms.segmentCount > 64) {
    throw ConversionError("arms.segmentCount", "must be 2 to 64");
  }
  design.segmentCount = arms.segmentCount;
  design.armAngle = arms.angle;
  design.armScale = arms.scale;
  ReadCurve(arms.moveCurve, design.armMoveCurve);

  design.punchClips = record.punchSound.clips;
  design.punchVolumeMultiplier = record.punchSound.volumeMultiplier;

  const LookRecord& look = record.look;
  PlayerLookColors& colors = design.look;
  ReadColor(look.suit, "look.suit", colors.suit);
  ReadColor(look.suitShade, "look.suitShade", colors.suitShade);
  ReadColor(look.skin, "look.skin", colors.skin);
  ReadColor(look.glove, "look.glove", colors.glove);
  ReadColor(look.band, "look.band", colors.band);
  ReadColor(look.ink, "look.ink", colors.ink);
  ReadColor(look.arrow, "look.arrow", colors.arrow);
  ReadColor(look.flash, "look.flash", colors.flash);
  ReadColor(look.heal, "look.heal", colors.heal);
  ReadColor(look.hpFill, "look.hpFill", colors.hpFill);
  ReadColor(look.hpBack, "look.hpBack", colors.hpBack);
  return design;
}

}  // namespace

PlayerDesign ReadPlayerDesign(std::string_view text, std::string_view fileName) {
  try {
    const auto json = engine::json::ParseTolerant(text, fileName);
    return Convert(engine::json::ToRecord<PlayerRecord>(json));
  } catch (const engine::json::ParseError& error) {
    throw DataError(error.what());
  } catch (const ConversionError& error) {
    throw DataError(std::string(fileName) + ": " + error.what());
  }
}

const PlayerDesign& LoadPlayerDesign() {
  static const PlayerDesign design = [] {
    const std::string fileName = "data/" + std::string(kDocument);
    const std::optional<std::string_view> text = engine::FindEmbeddedFile(kDocument);
    if (!text) {
      engine::Log::Error(fileName + ": not built into the game");
      return PlayerDesign{};
    }
    try {
      return ReadPlayerDesign(*text, fileName);
    } catch (const DataError& error) {
      engine::Log::Error(error.what());
      return PlayerDesign{};
    }
  }();
  return design;
}

}  // namespace content
