#pragma once
// The game's clips, handed out on first request and then shared; each is synthesised when a
// device first plays it (a run without sound never synthesises any). No sound file ships with
// the game. Each clip has a name; the game's sound names (those it plays by name, e.g. "pickup" or
// the background-music prefix "backgroundMusic") each map to one of them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// The clip names, in a fixed order:
//   "buttonClick", "punch1", "punch2", "punch3", "pickup", "growUp" (level up),
//   "levelComplete", "levelFail", "wrongDoor", "backgroundMusic1", "backgroundMusic2".
const std::vector<std::string>& SoundNames();

// The clip of that clip name or game sound name; null for a name nobody knows.
engine::AudioClipPtr SoundClip(std::string_view name);

struct SoundNameMapping {
  std::string_view soundName;  // as the game names it
  std::string_view clipName;   // one of SoundNames()
};
// Every sound name the game uses, with the clip it plays.
std::span<const SoundNameMapping> GameSoundNames();

}  // namespace content
