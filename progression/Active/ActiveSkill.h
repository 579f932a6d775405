#pragma once
// The pattern every active skill shares: taking it starts its volley routine on the skill
// manager, so the routine (and every projectile routine it starts) runs in scaled game time and
// stands still while a level-up offer has the game paused; each routine reads the current level
// row anew at every use, so a level-up takes effect at the next read.
//
// Skills live in the skill database and outlast a stage: what they make for a run (pools,
// rings, shields) belongs to that stage's scene and is forgotten by ResetRunState.
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Routine.h"
#include "progression/Skill.h"

namespace Skills {

namespace ActiveSupport {

// Starts `routine` on the skill manager; an empty handle without one.
engine::RoutineHandle StartOnManager(engine::Routine routine);
// Scaled frame time and game time.
float FrameTime();
double GameTime();
// The player's attack and fire positions (the origin without a player), and the delay the
// body asks for before a volley.
glm::vec3 AttackPos();
glm::vec3 FirePos();
float AttackDelay();
// A random direction in the ground plane (a point inside the unit circle as x and z); may be
// zero.
glm::vec3 RandomGroundDirection();
// Throws engine::json::ConversionError for the level table entry at `path`.
[[noreturn]] void RejectLevels(const std::string& path, const std::string& problem);
// A rotation facing `direction`; `fallback` when the direction has no length.
glm::quat Facing(glm::vec3 direction, glm::quat fallback);
// Facing `direction` with its height dropped.
glm::quat FacingOnGround(glm::vec3 direction, glm::quat fallback);

}  // namespace ActiveSupport

template <class Row>
class ActiveSkill : public LeveledSkill<Row> {
 public:
  void Activate() override {
    Skill::Activate();
    BeginRun();
    volley_ = ActiveSupport::StartOnManager(VolleyEnum());
  }
  void Deactivate() override {
    volley_.Stop();
    EndRun();
    this->IsActivated = false;
  }

 protected:
  using LeveledSkill<Row>::LeveledSkill;

  // Makes what a run needs (pools and the like) when the skill is taken.
  virtual void BeginRun() {}
  // Releases it.
  virtual void EndRun() {}
  virtual engine::Routine VolleyEnum() = 0;

  void ResetRunState() override {
    volley_ = {};
    EndRun();
  }

  // Throws when a `count`-like member of the last row is smaller than an earlier row's: the
  // routine sizes its buffers from the last row once, when it starts.
  template <class Count>
  void CheckLastRowLargest(std::string_view path, Count Row::*member,
                           std::string_view memberName) const {
    const auto& rows = this->levels;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      if (rows[i].*member > rows.back().*member) {
        ActiveSupport::RejectLevels(std::string(path) + "[" + std::to_string(rows.size() - 1) +
                                        "]." + std::string(memberName),
                                    "the last row needs the largest " + std::string(memberName) +
                                        " (row " + std::to_string(i) + " has more)");
      }
    }
  }

  engine::RoutineHandle volley_;
};

}  // namespace Skills
