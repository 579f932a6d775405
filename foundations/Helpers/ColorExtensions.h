#pragma once
// One-channel colour setters; a colour is (r, g, b, a).
#include <glm/vec4.hpp>

namespace Tarn::Helpers::ColorExtensions {

inline glm::vec4 SetR(glm::vec4 c, float value) {
  return {value, c.g, c.b, c.a};
}
inline glm::vec4 SetG(glm::vec4 c, float value) {
  return {c.r, value, c.b, c.a};
}
inline glm::vec4 SetB(glm::vec4 c, float value) {
  return {c.r, c.g, value, c.a};
}
inline glm::vec4 SetA(glm::vec4 c, float value) {
  return {c.r, c.g, c.b, value};
}
// refColor's colour with c's alpha.
inline glm::vec4 ChangeColorExceptA(glm::vec4 c, glm::vec4 refColor) {
  return {refColor.r, refColor.g, refColor.b, c.a};
}

}  // namespace Tarn::Helpers::ColorExtensions
