#pragma once
// The designer values of the bosses, read from data/boss/boss.json (compiled into the binary):
// the eight boss looks with their arenas, attack order and landing circles, the arena walls, and
// the looks of the lobbed projectile, its markers and the charge lane. Colours are "#RRGGBB" or
// "#RRGGBBAA"; curves are lists of keys {"t", "v", "in", "out"}.
//
// Reading gives the whole document or throws BossDataError naming the file and the member
// ("boss/boss.json: bosses[2].torso: ..."). Whether a boss's arena, attacks and circle make a
// boss that can fight is the boss's own check, made when the stage is built.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Curve.h"

namespace content {

class BossDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A spawn-style shape by kind: "rectangle" (width, height), "circle" (radius), "line" (length).
struct BossShapeData {
  std::string shape;
  float width = 0;
  float height = 0;
  float radius = 0;
  float length = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("shape", shape);
    field("width", width);
    field("height", height);
    field("radius", radius);
    field("length", length);
  }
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

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("name", name);
    field("scale", scale);
    field("torso", torso);
    field("body", body);
    field("belly", belly);
    field("fist", fist);
    field("eye", eye);
    field("horns", horns);
    field("spikes", spikes);
    field("arena", arena);
    field("attacks", attacks);
    field("areaShape", areaShape);
    field("pushForce", pushForce);
    field("touchDamageDistance", touchDamageDistance);
    field("colliderRadius", colliderRadius);
  }
};

struct CurveKeyData {
  float t = 0;
  float v = 0;
  float in = 0;
  float out = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("t", t);
    field("v", v);
    field("in", in);
    field("out", out);
  }
};

struct BossWallsData {
  float height = 0;
  float thickness = 0;
  float sink = 0;
  std::string color;
  std::string capColor;
  float postEvery = 0;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("height", height);
    field("thickness", thickness);
    field("sink", sink);
    field("color", color);
    field("capColor", capColor);
    field("postEvery", postEvery);
  }
};

struct BossProjectileData {
  float radius = 0;
  std::string color;
  std::string glowColor;
  std::vector<CurveKeyData> flyCurve;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("radius", radius);
    field("color", color);
    field("glowColor", glowColor);
    field("flyCurve", flyCurve);
  }
};

struct BossMarkerData {
  std::string color;
  std::string rimColor;
  std::string stripeColor;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("color", color);
    field("rimColor", rimColor);
    field("stripeColor", stripeColor);
  }
};

struct BossDocument {
  float dropHeight = 0;
  BossWallsData walls;
  BossProjectileData projectile;
  BossMarkerData marker;
  BossMarkerData lane;
  std::vector<BossLookData> bosses;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("dropHeight", dropHeight);
    field("walls", walls);
    field("projectile", projectile);
    field("marker", marker);
    field("lane", lane);
    field("bosses", bosses);
  }
};

inline constexpr std::string_view kBossDataFile = "boss/boss.json";

// Throws BossDataError; colours are checked here, so a document that reads is one that builds.
BossDocument ParseBossDocument(std::string_view text, std::string_view fileName);
BossDocument LoadBossDocument();

// "#RRGGBB" / "#RRGGBBAA" of a document already checked by ParseBossDocument.
glm::vec4 BossColor(const std::string& text);
engine::Curve BossCurve(const std::vector<CurveKeyData>& keys);

}  // namespace content
