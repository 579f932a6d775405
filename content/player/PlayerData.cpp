/*
 * Turns the text of the player document into a checked PlayerDesign. ReadDocument fills record
 * structs that mirror the document's nesting, and Convert then checks the numbers, reads the
 * curves and colours, and copies the lot into the design the game uses. Both public functions go
 * down this path: ReadPlayerDesign takes any text and lets errors out, while LoadPlayerDesign runs
 * it once on the built-in document and keeps the result for the whole process.
 */
#include "content/player/PlayerData.h"

#include "content/DataChecks.h"
#include "content/DataDocument.h"

namespace content {
namespace {

constexpr std::string_view kDocument = "player/player.json";

// The zeros in these records are only starting values; the designer defaults live in PlayerDesign.
// A new value needs its member here, its name in RECORD_FIELDS, and a check and a copy in Convert.
struct BodyRecord {
  float maxHP = 0, hpRegen = 0, collectableSense = 0, takeDamageDistance = 0, takeDamageDelay = 0;
  CurveRecord collectXPCurve;
  RECORD_FIELDS(maxHP, hpRegen, collectableSense, takeDamageDistance, takeDamageDelay,
                collectXPCurve)
};

struct MovementRecord {
  float speed = 0, obstacleSense = 0, rotationLerpSpeed = 0, playArea = 0;
  RECORD_FIELDS(speed, obstacleSense, rotationLerpSpeed, playArea)
};

struct AttackRecord {
  float attackRange = 0, attackDamage = 0, attackSpeed = 0, punchAnimDelay = 0, punchVolume = 0;
  CurveRecord targetMoveCurve, shakeCurve;
  RECORD_FIELDS(attackRange, attackDamage, attackSpeed, punchAnimDelay, punchVolume,
                targetMoveCurve, shakeCurve)
};

struct ArmsRecord {
  int segmentCount = 0;
  float angle = 0;
  glm::vec3 scale{0.0f};
  CurveRecord moveCurve;
  RECORD_FIELDS(segmentCount, angle, scale, moveCurve)
};

struct SoundRecord {
  std::vector<std::string> clips;
  float volumeMultiplier = 0;
  RECORD_FIELDS(clips, volumeMultiplier)
};

// Colours stay text at this stage, so that Convert can parse each one under its own path and an
// error can name the colour at fault.
struct LookRecord {
  std::string suit, suitShade, skin, glove, band, ink, arrow, flash, heal, hpFill, hpBack;
  RECORD_FIELDS(suit, suitShade, skin, glove, band, ink, arrow, flash, heal, hpFill, hpBack)
};

struct PlayerRecord {
  BodyRecord body;
  MovementRecord movement;
  AttackRecord attack;
  ArmsRecord arms;
  SoundRecord punchSound;
  LookRecord look;
  RECORD_FIELDS(body, movement, attack, arms, punchSound, look)
};

// Values the body and the punch divide by or cannot do without are above 0; every value lies
// in a range a playable character stays within.
void RequirePositive(double value, double max, const char* path) {
  // The range check starts at 0 for both helpers, so this line is what turns 0 itself away: a
  // maxHP of 0 stops here, while an hpRegen of 0 passes through RequireNotNegative.
  CheckPositive(value, path);
  CheckRange(value, 0, max, path);
}
void RequireNotNegative(double value, double max, const char* path) {
  CheckNotNegative(value, path);
  CheckRange(value, 0, max, path);
}

// Works on a local design and returns it only at the end, so a check that throws leaves no
// half-filled design behind. The path strings must follow the document's nesting, since they are
// what an error message shows.
PlayerDesign Convert(const PlayerRecord& record) {
  PlayerDesign design;
  const BodyRecord& body = record.body;
  RequirePositive(body.maxHP, 1e6, "body.maxHP");
  RequireNotNegative(body.hpRegen, 1e4, "body.hpRegen");
  RequireNotNegative(body.collectableSense, 100, "body.collectableSense");
  RequirePositive(body.takeDamageDistance, 50, "body.takeDamageDistance");
  RequireNotNegative(body.takeDamageDelay, 60, "body.takeDamageDelay");
  design.maxHP = body.maxHP;
  design.hpRegen = body.hpRegen;
  design.collectableSense = body.collectableSense;
  design.takeDamageDistance = body.takeDamageDistance;
  design.takeDamageDelay = body.takeDamageDelay;
  ReadCurve(body.collectXPCurve, design.collectXPCurve);

  const MovementRecord& movement = record.movement;
  RequireNotNegative(movement.speed, 100, "movement.speed");
  RequireNotNegative(movement.obstacleSense, 20, "movement.obstacleSense");
  RequirePositive(movement.playArea, 10000, "movement.playArea");
  design.speed = movement.speed;
  RequireNotNegative(movement.rotationLerpSpeed, 1000, "movement.rotationLerpSpeed");
  design.obstacleSense = movement.obstacleSense;
  design.rotationLerpSpeed = movement.rotationLerpSpeed;
  design.playArea = movement.playArea;

  const AttackRecord& attack = record.attack;
  RequirePositive(attack.attackRange, 100, "attack.attackRange");
  RequireNotNegative(attack.attackDamage, 1e6, "attack.attackDamage");
  RequirePositive(attack.attackSpeed, 100, "attack.attackSpeed");
  // A delay of 0 is allowed: PlayerRig then has a wind-up of no length and goes straight into the
  // strike.
  RequireNotNegative(attack.punchAnimDelay, 10, "attack.punchAnimDelay");
  design.attackRange = attack.attackRange;
  design.attackDamage = attack.attackDamage;
  design.attackSpeed = attack.attackSpeed;
  RequireNotNegative(attack.punchVolume, 1, "attack.punchVolume");
  design.punchAnimDelay = attack.punchAnimDelay;
  design.punchVolume = attack.punchVolume;
  ReadCurve(attack.targetMoveCurve, design.targetMoveCurve);
  ReadCurve(attack.shakeCurve, design.shakeCurve);

  const ArmsRecord& arms = record.arms;
  CheckRange(arms.segmentCount, 2, 64, "arms.segmentCount");
  // The angle may be negative, so it goes to CheckRange directly instead of through a helper that
  // refuses values below 0.
  CheckRange(arms.angle, -360, 360, "arms.angle");
  // Each axis is checked under its own path, so an error names the axis and not just the vector.
  RequireNotNegative(arms.scale.x, 20, "arms.scale.x");
  RequireNotNegative(arms.scale.y, 20, "arms.scale.y");
  RequireNotNegative(arms.scale.z, 20, "arms.scale.z");
  design.segmentCount = arms.segmentCount;
  design.armAngle = arms.angle;
  design.armScale = arms.scale;
  ReadCurve(arms.moveCurve, design.armMoveCurve);

  RequireNotNegative(record.punchSound.volumeMultiplier, 10, "punchSound.volumeMultiplier");
  design.punchClips = record.punchSound.clips;
  design.punchVolumeMultiplier = record.punchSound.volumeMultiplier;

  const LookRecord& look = record.look;
  // A reference into the design, so the colours parsed below land in the value that is returned.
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
  return ReadDocument<PlayerRecord>(text, fileName, Convert);
}

const PlayerDesign& LoadPlayerDesign() {
  // The static is initialised on the first call, and later calls return the same object, so the
  // reference stays good until the program exits. The fallback replaces the whole design: one bad
  // colour also drops the valid numbers of the document.
  static const PlayerDesign design = LoadDocumentOr(kDocument, ReadPlayerDesign, PlayerDesign{});
  return design;
}

}  // namespace content
