#pragma once
// The player's designer values, read from data/player/player.json (compiled into the binary).
// Curves are lists of keys {"t", "v", "in", "out"}; colours "#RRGGBB" or "#RRGGBBAA".
//
// ReadPlayerDesign either gives the whole document or throws DataError (content/DataError.h)
// naming the file and the member ("data/player/player.json: attack.attackSpeed: ..."). LoadPlayerDesign logs that once
// as an error and falls back to the code defaults, so a broken file never ends the program.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Curve.h"

namespace content {

struct PlayerLookColors {
  glm::vec4 suit{0.18f, 0.42f, 1.0f, 1.0f};
  glm::vec4 suitShade{0.12f, 0.28f, 0.72f, 1.0f};
  glm::vec4 skin{1.0f, 0.82f, 0.65f, 1.0f};
  glm::vec4 glove{1.0f, 0.23f, 0.23f, 1.0f};
  glm::vec4 band{1.0f, 0.82f, 0.25f, 1.0f};
  glm::vec4 ink{0.16f, 0.14f, 0.25f, 1.0f};
  glm::vec4 arrow{1.0f, 1.0f, 1.0f, 0.7f};
  glm::vec4 flash{1.0f, 0.19f, 0.19f, 0.63f};
  glm::vec4 heal{0.42f, 1.0f, 0.54f, 1.0f};
  glm::vec4 hpFill{0.35f, 0.88f, 0.42f, 1.0f};
  glm::vec4 hpBack{0.16f, 0.14f, 0.25f, 0.78f};
};

struct PlayerDesign {
  // Body.
  float maxHP = 20.0f;
  float hpRegen = 0.0f;
  float collectableSense = 2.6f;
  float takeDamageDistance = 0.85f;
  float takeDamageDelay = 0.45f;
  engine::Curve collectXPCurve = engine::Curve::ZeroToOne(0.2f, 2.4f);
  // Movement.
  float speed = 7.5f;
  float obstacleSense = 0.45f;
  float rotationLerpSpeed = 0.35f;
  float playArea = 110.0f;
  // Punch.
  float attackRange = 3.4f;
  float attackDamage = 0.25f;
  float attackSpeed = 2.2f;
  float punchAnimDelay = 0.12f;
  float punchVolume = 0.55f;
  engine::Curve targetMoveCurve{
      {{0.0f, 0.0f, 0.0f, 3.2f}, {0.45f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.4f, 0.0f}}};
  engine::Curve shakeCurve = engine::Curve::Linear(0.0f, 1.2f, 1.0f, 3.0f);
  // Arms.
  int segmentCount = 10;
  float armAngle = 0.0f;
  glm::vec3 armScale{1.0f};
  engine::Curve armMoveCurve{
      {{0.0f, 0.0f, 0.0f, 2.5f}, {0.5f, 0.6f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.5f, 0.0f}}};
  // Punch sound: clip names of the synthesised sounds.
  std::vector<std::string> punchClips{"punch1", "punch2", "punch3"};
  float punchVolumeMultiplier = 0.8f;
  PlayerLookColors look;
};

PlayerDesign ReadPlayerDesign(std::string_view text, std::string_view fileName);
// The built-in document, read once per process.
const PlayerDesign& LoadPlayerDesign();

}  // namespace content
