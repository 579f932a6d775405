#include "content/audio/GameSounds.h"

#include <functional>
#include <map>

#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"

namespace content {
namespace {

struct Recipe {
  std::string_view name;
  std::function<synth::Samples()> make;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"buttonClick", sounds::ButtonClick},
      {"punch1", [] { return sounds::Punch(0); }},
      {"punch2", [] { return sounds::Punch(1); }},
      {"punch3", [] { return sounds::Punch(2); }},
      {"pickup", sounds::Pickup},
      {"growUp", sounds::GrowUp},
      {"levelComplete", sounds::LevelComplete},
      {"levelFail", sounds::LevelFail},
      {"wrongDoor", sounds::WrongDoor},
      {"backgroundMusic1", music::BackgroundMusic1},
      {"backgroundMusic2", music::BackgroundMusic2},
  };
  return recipes;
}

constexpr SoundNameMapping kGameSoundNames[] = {
    {"buttonClick", "buttonClick"},
    // The bare prefix is never played by the game; should anything ask for it, the first track.
    {"backgroundMusic", "backgroundMusic1"},
    {"backgroundMusic1", "backgroundMusic1"},
    {"backgroundMusic2", "backgroundMusic2"},
    {"growUp", "growUp"},
    {"levelComplete", "levelComplete"},
    {"pickup", "pickup"},
    {"wrongDoor", "wrongDoor"},
};

std::string_view ClipNameFor(std::string_view name) {
  for (const SoundNameMapping& mapping : kGameSoundNames) {
    if (mapping.soundName == name) return mapping.clipName;
  }
  return name;
}

}  // namespace

const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Recipe& recipe : Recipes()) all.emplace_back(recipe.name);
    return all;
  }();
  return names;
}

engine::AudioClipPtr SoundClip(std::string_view name) {
  // Clips are immutable and the same every run, so one copy serves every engine and test.
  static std::map<std::string, engine::AudioClipPtr, std::less<>> made;
  const std::string_view clipName = ClipNameFor(name);
  if (auto found = made.find(clipName); found != made.end()) return found->second;
  for (const Recipe& recipe : Recipes()) {
    if (recipe.name != clipName) continue;
    auto clip =
        engine::AudioClip::FromFloat(std::string(clipName), synth::kSampleRate, recipe.make());
    made.emplace(std::string(clipName), clip);
    return clip;
  }
  return nullptr;
}

std::span<const SoundNameMapping> GameSoundNames() {
  return kGameSoundNames;
}

}  // namespace content
