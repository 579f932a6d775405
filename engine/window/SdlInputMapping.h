#pragma once
// SDL's key, gamepad button and axis codes mapped onto the engine's (engine private).
#include <SDL.h>

#include <optional>

#include "engine/input/Key.h"

namespace engine {

// Keys by their place on a US keyboard (scancodes), so WASD is where it should be on any layout.
std::optional<Key> KeyOf(SDL_Scancode scancode);
std::optional<GamepadButton> GamepadButtonOf(Uint8 button);
std::optional<GamepadAxis> GamepadAxisOf(Uint8 axis);
// -1..1, with the sticks' y flipped so +y points up as on screen.
float GamepadAxisValue(GamepadAxis axis, Sint16 raw);

}  // namespace engine
