#pragma once
// Keys of a hardware keyboard, named by what is printed on them (US layout). The window code
// maps its own key codes onto these; anything it cannot map is simply not injected.
#include <cstddef>

namespace engine {

// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Enter, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Up, Down, Left, Right,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Start,
  Back,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight
};
inline constexpr std::size_t kGamepadButtonCount =
    static_cast<std::size_t>(GamepadButton::DPadRight) + 1;

// Stick axes run -1..1 with +y pointing up (away from the player), as on screen.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY };
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::RightY) + 1;

}  // namespace engine
