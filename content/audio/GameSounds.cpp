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
  // Long clips are made on a worker thread when first played, never when nobody listens.
  std::function<int64_t()> deferredLength;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"buttonClick", sounds::ButtonClick, nullptr},
      {"punch1", [] { return sounds::Punch(0); }, nullptr},
      {"punch2", [] { return sounds::Punch(1); }, nullptr},
      {"punch3", [] { return sounds::Punch(2); }, nullptr},
      {"pickup", sounds::Pickup, nullptr},
      {"growUp", sounds::GrowUp, nullptr},
      {"levelComplete", sounds::LevelComplete, nullptr},
      {"levelFail", sounds::LevelFail, nullptr},
      {"wrongDoor", sounds::WrongDoor, nullptr},
      {"backgroundMusic1", music::BackgroundMusic1, music::BackgroundMusic1Samples},
      {"backgroundMusic2", music::BackgroundMusic2, music::BackgroundMusic2Samples},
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
    auto clip = recipe.deferredLength
                    ? engine::AudioClip::Deferred(std::string(clipName), synth::kSampleRate,
                                                  recipe.deferredLength(), recipe.make)
                    : engine::AudioClip::FromFloat(std::string(clipName), synth::kSampleRate,
                                                   recipe.make());
    made.emplace(std::string(clipName), clip);
    return clip;
  }
  return nullptr;
}

std::span<const SoundNameMapping> GameSoundNames() {
  return kGameSoundNames;
}

}  // namespace content
