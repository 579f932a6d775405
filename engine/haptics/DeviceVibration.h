#pragma once
// The device's own vibration motor, where the platform has one the engine can reach (engine-
// private): a phone's browser through navigator.vibrate; the desktop has none.
namespace engine {

// True when the device took the request.
bool VibrateDevice(int milliseconds);

}  // namespace engine
