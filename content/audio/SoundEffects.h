#pragma once
// The game's short sounds, each rendered from scratch by the synthesiser.
#include "content/audio/Synth.h"

namespace content::sounds {

synth::Samples ButtonClick();
// Three hits of one family, so repeated punches do not sound like a machine gun; 0, 1 or 2.
synth::Samples Punch(int variant);
synth::Samples Pickup();
synth::Samples GrowUp();
synth::Samples LevelComplete();
synth::Samples LevelFail();
synth::Samples WrongDoor();

}  // namespace content::sounds
