#pragma once
// The base of every skill the level-up offer can show: its identity, card look, level and
// whether it has been taken this run. Concrete skills keep a table of level records (row i holds
// the parameters of level i) and derive from LeveledSkill, which answers the description and the
// number of levels from that table.
//
// Skill objects live in the skill database and outlast a stage scene; SkillsDB::Init() resets
// them whenever a skill manager is made, so every run starts with nothing taken.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/JsonFwd.h"
#include "engine/ui/Sprite.h"
#include "progression/SkillNames.h"

namespace Skills {

class Skill {
 public:
  // What every level row carries; concrete records add their level value.
  class SkillLevel {
   public:
    std::string description;
    float damage = 0;
    float coolDown = 0;

    // Scaled by the skill manager's multipliers, read anew every call so a damage or cooldown
    // stat skill taken later changes every active skill at once.
    float Damage() const;
    float CoolDown() const;

    template <class Visitor>
    void VisitFields(Visitor&& field) {
      field("description", description);
      field("damage", damage);
      field("coolDown", coolDown);
    }
  };

  virtual ~Skill() = default;
  Skill(const Skill&) = delete;
  Skill& operator=(const Skill&) = delete;

  SkillNames Name() const { return name_; }
  int Level() const { return _level; }

  // The card text of the level a pick would give; empty for the base.
  virtual std::string Description() const;
  // The number of levels.
  virtual int maxLevel() const;
  virtual void LevelUp();
  virtual void Activate();
  virtual void Deactivate();
  virtual void SyncRemote(const std::string& dbName);
  // Untaken at level 0, with whatever the last run left behind (pools, rings) forgotten.
  void Init();

  // Reads the level table from data (a JSON array of rows); throws
  // engine::json::ConversionError naming the row and member that does not fit.
  virtual void ReadLevels(const engine::json::Json& rows, std::string_view path);

  // The row index a pick of this skill's card would describe: the next level once taken,
  // else the first.
  int OfferedRow() const { return IsActivated ? _level + 1 : 0; }
  // Whether that row exists; a skill that is not available is never offered.
  bool IsAvailable() const { return OfferedRow() < maxLevel(); }

  engine::SpritePtr icon;
  // The icon's name in data, resolved to a sprite (and its badge colour) by content.
  std::string iconName;
  glm::vec4 iconColor{1.0f};
  std::string uiName;
  bool isActiveSkill = false;
  bool IsActivated = false;

 protected:
  explicit Skill(SkillNames name) : name_(name) {}

  // What a skill holds for one run besides its level; the objects it refers to went with the
  // last stage scene.
  virtual void ResetRunState() {}

  int _level = 0;
  // The base's level count; nothing sets it, concrete skills answer their table's length.
  int storedMaxLevel_ = 0;

 private:
  SkillNames name_;
};

// A skill with a table of level records of type Row (derived from Skill::SkillLevel).
template <class Row>
class LeveledSkill : public Skill {
 public:
  std::vector<Row> levels;

  std::string Description() const override {
    if (levels.empty()) return {};
    return levels[ClampedRow(OfferedRow())].description;
  }
  int maxLevel() const override { return static_cast<int>(levels.size()); }
  // Defined in SkillLevelTables.cpp for every row type, so the record conversion is compiled
  // once rather than in every file that names a skill.
  void ReadLevels(const engine::json::Json& rows, std::string_view path) override;

  // The row of the current level; clamped, so a level past the table reads its last row.
  const Row& CurrentLevel() const { return levels[ClampedRow(_level)]; }

 protected:
  using Skill::Skill;

  // Checks a freshly read table; throws engine::json::ConversionError naming the entry.
  virtual void CheckLevels(std::string_view /*path*/) const {}

  std::size_t ClampedRow(int row) const {
    return static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(levels.size()) - 1));
  }
};

}  // namespace Skills
