#pragma once
// The designer values of the bosses, read from data/boss/boss.json (compiled into the binary):
// the eight boss looks with their arenas, attack order and landing circles, the arena walls, and
// the looks of the lobbed projectile, its markers and the charge lane. Colours are "#RRGGBB" or
// "#RRGGBBAA"; curves are lists of keys {"t", "v", "in", "out"}.
//
// Reading gives the whole document or throws DataError naming the file and the member
// ("data/boss/boss.json: bosses[2].torso: ..."). Whether a boss's arena, attacks and circle make a
// boss that can fight is the boss's own check, made when the stage is built.
#include <string>
#include <string_view>
#include <vector>

#include "content/DataChecks.h"
#include "engine/json/RecordFields.h"

namespace content {

// A spawn-style shape by kind: "rectangle" (width, height), "circle" (radius), "line" (length).
struct BossShapeData {
  std::string shape;
  float width = 0;
  float height = 0;
  float radius = 0;
  float length = 0;

  RECORD_FIELDS(shape, width, height, radius, length)
};

struct BossLookData {
  std::string name;
  float scale = 1;
  // "sphere", "box", "capsule" or "cylinder".
  std::string torso;
  std::string body;
  std::string belly;
  std::string fist;
  std::string eye;
  int horns = 0;
  int spikes = 0;
  BossShapeData arena;
  // "area" and "charge", in the order the boss holds them.
  std::vector<std::string> attacks;
  BossShapeData areaShape;
  float pushForce = 0;
  float touchDamageDistance = 0;
  float colliderRadius = 0;

  RECORD_FIELDS(name, scale, torso, body, belly, fist, eye, horns, spikes, arena, attacks,
                areaShape, pushForce, touchDamageDistance, colliderRadius)
};

struct BossWallsData {
  float height = 0;
  float thickness = 0;
  float sink = 0;
  std::string color;
  std::string capColor;
  float postEvery = 0;

  RECORD_FIELDS(height, thickness, sink, color, capColor, postEvery)
};

struct BossProjectileData {
  float radius = 0;
  std::string color;
  std::string glowColor;
  CurveRecord flyCurve;

  RECORD_FIELDS(radius, color, glowColor, flyCurve)
};

struct BossMarkerData {
  std::string color;
  std::string rimColor;
  std::string stripeColor;

  RECORD_FIELDS(color, rimColor, stripeColor)
};

struct BossDocument {
  float dropHeight = 0;
  BossWallsData walls;
  BossProjectileData projectile;
  BossMarkerData marker;
  BossMarkerData lane;
  std::vector<BossLookData> bosses;

  RECORD_FIELDS(dropHeight, walls, projectile, marker, lane, bosses)
};

inline constexpr std::string_view kBossDataFile = "boss/boss.json";

// Throws DataError; colours and ranges are checked here, so a document that reads is one that
// builds.
BossDocument ParseBossDocument(std::string_view text, std::string_view fileName);
BossDocument LoadBossDocument();

}  // namespace content
