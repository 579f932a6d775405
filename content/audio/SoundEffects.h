#pragma once
// The game's short sounds, each rendered from scratch by the synthesiser.
#include "content/audio/Synth.h"

namespace content::sounds {

// A sound's length and the peak it is levelled to, known without rendering it, so a clip can
// be handed out at once and rendered only when a device plays it.
struct EffectShape {
  double seconds;
  float peak;
};
inline constexpr EffectShape kButtonClick{0.07, 0.6f};
inline constexpr EffectShape kPunch[] = {{0.26f, 0.9f}, {0.3f, 0.9f}, {0.34f, 0.9f}};
inline constexpr EffectShape kPickup{0.32, 0.7f};
inline constexpr EffectShape kGrowUp{0.95, 0.8f};
inline constexpr EffectShape kLevelComplete{2.3, 0.85f};
inline constexpr EffectShape kLevelFail{1.75, 0.75f};
inline constexpr EffectShape kWrongDoor{0.4, 0.7f};

synth::Samples ButtonClick();
// Three hits of one family, so repeated punches do not sound like a machine gun; 0, 1 or 2.
synth::Samples Punch(int variant);
synth::Samples Pickup();
synth::Samples GrowUp();
synth::Samples LevelComplete();
synth::Samples LevelFail();
synth::Samples WrongDoor();

}  // namespace content::sounds
