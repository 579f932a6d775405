#pragma once
// The looks of the active skills' projectiles, read from data/skills/looks.json: a body colour
// and a glow colour per skill ("#RRGGBB" or "#RRGGBBAA") and the grenades' two arc curves as key
// lists (height above the straight line and progress along it, over the flight parameter).
//
// Reading gives the whole document or throws SkillLookDataError naming the file and the member.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "content/DataChecks.h"
#include "engine/core/Curve.h"

namespace content {

class SkillLookDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SkillColours {
  glm::vec4 color{1.0f};
  glm::vec4 glow{1.0f};
};

struct SkillLookData {
  SkillColours gloves, groundFist, chain, skyFist, ring, worm, shield, fire, freeze;
  engine::Curve grenadeHeight;
  engine::Curve grenadeProgress;
};

inline constexpr std::string_view kSkillLookFile = "skills/looks.json";

SkillLookData ParseSkillLookData(std::string_view text, std::string_view fileName);
// The built-in document, read once.
const SkillLookData& BuiltinSkillLooks();

}  // namespace content
