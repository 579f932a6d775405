#pragma once
// The designer values of the enemies, read from data/enemies/enemies.json (compiled into the
// binary): the look of each unit kind (enemyIndex 0, 1, ...), the parts every unit
// shares (body collider, flash, frozen and death looks), the chest with its item table, and the
// group template's spawn shape, view and side zones and player offset. Colours are "#RRGGBB" or
// "#RRGGBBAA".
//
// Reading gives the whole document or throws DataError (content/DataError.h) naming the file
// and the member ("data/enemies/enemies.json: units[3].body: ...").
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/RecordFields.h"

namespace content {

inline constexpr std::string_view kEnemyDataFile = "enemies/enemies.json";
// The tuning documents place kinds 0-11 (enemyIndex); a designer may add more.
inline constexpr int kTunedEnemyKindCount = 12;

struct UnitCommonData {
  float colliderRadius = 0.5f;
  float agentRadius = 0.5f;
  float obstacleSense = 0.5f;
  float angularSpeed = 540;
  std::string flashColor;
  std::string frozenColor;
  std::string iceColor;
  int deathParticles = 0;
  glm::vec2 deathSpeed{0.0f};
  glm::vec2 deathLifetime{0.0f};

  RECORD_FIELDS(colliderRadius, agentRadius, obstacleSense, angularSpeed, flashColor, frozenColor,
                iceColor, deathParticles, deathSpeed, deathLifetime)
};

struct UnitLookData {
  std::string name;
  // "sphere", "capsule", "box", "cylinder" or "cone".
  std::string body;
  glm::vec3 size{1.0f};
  std::string color;
  std::string accent;
  std::string eye;
  int eyes = 2;
  // "smile", "grin", "frown", "angry" or "sleepy".
  std::string mood;
  // "none", "leaf", "flame", "antennae", "spikes", "horns" or "ears".
  std::string feature;
  // "waddle", "march", "hop" or "stomp".
  std::string walk;
  // Steps per metre walked.
  float stride = 1;

  RECORD_FIELDS(name, body, size, color, accent, eye, eyes, mood, feature, walk, stride)
};

struct ChestItemData {
  std::string name;
  // A pickup type: "money", "xp", "hp", "bomb" or "magnet".
  std::string item;
  float chance = 0;
  float minAmount = 0;
  float maxAmount = 0;

  RECORD_FIELDS(name, item, chance, minAmount, maxAmount)
};

struct ChestData {
  glm::vec3 size{1.0f};
  std::string wood;
  std::string lid;
  std::string band;
  std::string glint;
  std::vector<ChestItemData> items;

  RECORD_FIELDS(size, wood, lid, band, glint, items)
};

struct SpawnShapeData {
  // "circle", "rectangle" or "line".
  std::string kind;
  int posCount = 0;
  float radius = 0;
  float angle = 0;
  float width = 0;
  float height = 0;
  float length = 0;
  float distance = 0;
  bool centered = false;
  // "x", "y" or "z", for a line.
  std::string axis = "x";

  RECORD_FIELDS(kind, posCount, radius, angle, width, height, length, distance, centered, axis)
};

struct SpawnZoneData {
  // "circle", "rectangle" or "line".
  std::string shapes;
  float length = 0;
  glm::vec3 size{0.0f};
  glm::vec3 pos{0.0f};

  RECORD_FIELDS(shapes, length, size, pos)
};

struct GroupData {
  SpawnShapeData shape;
  // Forbidden whatever the sides: the camera's view around the player, so units walk in.
  SpawnZoneData viewZone;
  // Left, right, top, bottom.
  std::vector<SpawnZoneData> sideZones;
  glm::vec3 playerOffset{0.0f};

  RECORD_FIELDS(shape, viewZone, sideZones, playerOffset)
};

struct EnemyDocument {
  UnitCommonData unit;
  std::vector<UnitLookData> units;
  ChestData chest;
  GroupData group;

  RECORD_FIELDS(unit, units, chest, group)
};

EnemyDocument ParseEnemyDocument(std::string_view text, std::string_view fileName);
// The built-in file.
EnemyDocument LoadEnemyDocument();

}  // namespace content
