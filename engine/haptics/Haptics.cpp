#include "engine/haptics/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/haptics/DeviceVibration.h"

namespace engine {

RumbleShape RumbleFor(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection:
      return {0.0f, 0.25f, 30};
    case HapticPattern::SoftImpact:
      return {0.35f, 0.2f, 60};
    case HapticPattern::HeavyImpact:
      return {0.9f, 0.6f, 140};
  }
  return {};
}

// The gamepads this service opened itself. One the input code already opened is used as it is
// (SDL counts the opens); closing the last open of a gamepad would cut its rumble short, so ours
// stay open until the service shuts down or the pad is unplugged.
struct HapticsService::Gamepads {
  std::vector<SDL_GameController*> opened;

  ~Gamepads() { CloseAll(); }

  void CloseAll() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
      opened.clear();  // SDL already quit and closed them
      return;
    }
    for (SDL_GameController* pad : opened) SDL_GameControllerClose(pad);
    opened.clear();
  }

  void ForgetUnplugged() {
    std::erase_if(opened, [](SDL_GameController* pad) {
      if (SDL_GameControllerGetAttached(pad)) return false;
      SDL_GameControllerClose(pad);
      return true;
    });
  }

  SDL_GameController* Find(int joystickIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(joystickIndex);
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) return pad;
    SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
    if (pad) opened.push_back(pad);
    return pad;
  }

  // The number of gamepads that took the rumble.
  int Rumble(const RumbleShape& shape) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;
    ForgetUnplugged();
    const auto low = static_cast<Uint16>(std::clamp(shape.lowFrequency, 0.0f, 1.0f) * 0xFFFF);
    const auto high = static_cast<Uint16>(std::clamp(shape.highFrequency, 0.0f, 1.0f) * 0xFFFF);
    int rumbled = 0;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (!SDL_IsGameController(index)) continue;
      SDL_GameController* pad = Find(index);
      if (pad &&
          SDL_GameControllerRumble(pad, low, high, static_cast<Uint32>(shape.milliseconds)) == 0) {
        ++rumbled;
      }
    }
    return rumbled;
  }
};

HapticsService::HapticsService() : gamepads_(std::make_unique<Gamepads>()) {}
HapticsService::~HapticsService() = default;

void HapticsService::Play(HapticPattern pattern) {
  if (!enabled_) {
    ++muted_[Index(pattern)];
    return;
  }
  ++played_[Index(pattern)];
  const RumbleShape shape = RumbleFor(pattern);
  rumbles_ += gamepads_->Rumble(shape);
  VibrateDevice(shape.milliseconds);
}

void HapticsService::Shutdown() {
  gamepads_->CloseAll();
}

HapticsService& Haptics() {
  return Engine::Current().ServiceOrAdd<HapticsService>();
}

}  // namespace engine
