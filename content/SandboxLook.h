#pragma once
// The sandbox scenes' palette and materials: bright, friendly colours that read on a small
// screen, and a softly tiled ground.
#include <string>

#include <glm/glm.hpp>

#include "engine/effects/Material.h"

namespace content {

namespace palette {
inline constexpr glm::vec4 kOrange{1.00f, 0.58f, 0.22f, 1.0f};
inline constexpr glm::vec4 kPink{1.00f, 0.45f, 0.62f, 1.0f};
inline constexpr glm::vec4 kTeal{0.20f, 0.80f, 0.74f, 1.0f};
inline constexpr glm::vec4 kYellow{1.00f, 0.86f, 0.28f, 1.0f};
inline constexpr glm::vec4 kPurple{0.62f, 0.46f, 0.95f, 1.0f};
inline constexpr glm::vec4 kBlue{0.28f, 0.58f, 1.00f, 1.0f};
inline constexpr glm::vec4 kGreen{0.40f, 0.84f, 0.36f, 1.0f};
inline constexpr glm::vec4 kCoral{1.00f, 0.42f, 0.38f, 1.0f};
inline constexpr glm::vec4 kStone{0.86f, 0.84f, 0.90f, 1.0f};
inline constexpr glm::vec4 kGlass{0.70f, 0.92f, 1.00f, 0.38f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.20f, 0.18f, 0.32f, 1.0f};
inline constexpr glm::vec4 kPanel{1.0f, 1.0f, 1.0f, 0.88f};
inline constexpr glm::vec4 kTrack{0.84f, 0.84f, 0.92f, 1.0f};
}  // namespace palette

engine::Material SolidMaterial(const std::string& name, const glm::vec4& color);
// Two soft greens in a checker, `tiles` times across the ground in each direction.
engine::Material GroundMaterial(float tiles);

}  // namespace content
