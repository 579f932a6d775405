/*
 * Translates SDL's keyboard and controller codes into the engine's own keys, buttons and axes. The
 * lookups answer nullopt for a code that has no counterpart here, leaving the caller to decide
 * what to do with it. Raw stick readings are scaled to the range -1 to 1, with the vertical axes
 * flipped.
 */
#include "engine/window/SdlInputMapping.h"

#include <algorithm>

namespace engine {

// Scancodes stand for physical positions, not printed letters: the key right of Tab is
// SDL_SCANCODE_Q even on a layout that prints A there.
std::optional<Key> KeyOf(SDL_Scancode scancode) {
  // Letters, like the digit and function key runs below, are mapped by their distance from the
  // first of the run. This needs the Key enumerators to be consecutive and in the same order: C is
  // two past A on both sides.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL orders the digit row 1..9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    // Shares a Key with the main Return key, so code reading keys cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    default:
      return std::nullopt;
  }
}

// Buttons not listed, such as the guide button and the stick clicks, give nullopt.
std::optional<GamepadButton> GamepadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

// Covers the two sticks only; SDL reports the triggers as axes too, and those give nullopt.
std::optional<GamepadAxis> GamepadAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    default:
      return std::nullopt;
  }
}

float GamepadAxisValue(GamepadAxis axis, Sint16 raw) {
  // Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the
  // clamp brings back to -1.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  const bool vertical = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
  // SDL's stick values grow downwards; the flip makes up positive, so a stick pushed fully up, raw
  // -32768, gives 1.
  return vertical ? -value : value;
}

}  // namespace engine
