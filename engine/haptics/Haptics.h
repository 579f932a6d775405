#pragma once
// Haptics: three named presets and a global switch. On the desktop a preset rumbles every
// connected gamepad, provided the windowed program has started SDL's game-controller subsystem;
// headless runs and tests never start it, so nothing is felt there. In a browser a preset also
// vibrates the phone itself (navigator.vibrate).
//
// What counts: PlayCount(preset) counts the plays made while the switch was on, felt or not
// (a play without a gamepad counts as it would be felt on one). Plays while the switch is off
// are not felt and not in PlayCount; MutedCount(preset) counts them instead.
#include <array>
#include <memory>

#include "engine/core/EngineService.h"

namespace engine {

enum class HapticPattern { Selection, SoftImpact, HeavyImpact };
inline constexpr int kHapticPatternCount = 3;

// How a preset drives a gamepad's two motors (0..1) and for how long.
struct RumbleShape {
  float lowFrequency = 0;
  float highFrequency = 0;
  int milliseconds = 0;
};
RumbleShape RumbleFor(HapticPattern pattern);

class HapticsService : public EngineService {
 public:
  HapticsService();
  ~HapticsService() override;
  int order() const override { return service_order::kAudio; }

  // On when built, as the stored haptics switch is on by default.
  void SetHapticsEnabled(bool enabled) { enabled_ = enabled; }
  bool hapticsEnabled() const { return enabled_; }

  void Play(HapticPattern pattern);
  int PlayCount(HapticPattern pattern) const { return played_[Index(pattern)]; }
  int MutedCount(HapticPattern pattern) const { return muted_[Index(pattern)]; }
  // Gamepads that have rumbled so far (0 when SDL's game controllers are not running).
  int RumbleCount() const { return rumbles_; }

  void Shutdown() override;

 private:
  static int Index(HapticPattern pattern) { return static_cast<int>(pattern); }

  struct Gamepads;
  std::unique_ptr<Gamepads> gamepads_;
  bool enabled_ = true;
  std::array<int, kHapticPatternCount> played_{};
  std::array<int, kHapticPatternCount> muted_{};
  int rumbles_ = 0;
};

// The current engine's haptics, added on first use.
HapticsService& Haptics();

}  // namespace engine
