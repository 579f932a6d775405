#pragma once
// The two background tracks: eight bars each, built to loop without a seam. Notes still ringing
// at the end carry on at the start, so a looping source plays one unbroken piece of music.
#include <cstdint>

#include "content/audio/Synth.h"

namespace content::music {

// C major, 120 beats per minute, four-on-the-floor: 16 s.
synth::Samples BackgroundMusic1();
// F major, 128 beats per minute, sixteenth-note arpeggios: 15 s.
synth::Samples BackgroundMusic2();
// Their lengths in samples, known without making them.
int64_t BackgroundMusic1Samples();
int64_t BackgroundMusic2Samples();

}  // namespace content::music
