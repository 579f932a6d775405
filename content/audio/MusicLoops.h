#pragma once
// The two background tracks: eight bars each, built to loop. Every note has finished before
// the last sample and the first note starts from silence, so the end joins the start without
// a jump; the last half beat is a short breath before the phrase comes round again.
#include "content/audio/Synth.h"

namespace content::music {

// C major, 120 beats per minute, four-on-the-floor: 16 s.
synth::Samples BackgroundMusic1();
// F major, 128 beats per minute, sixteenth-note arpeggios: 15 s.
synth::Samples BackgroundMusic2();

}  // namespace content::music
