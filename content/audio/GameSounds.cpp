#include "content/audio/GameSounds.h"

#include <functional>
#include <map>
#include <optional>

#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"

namespace content {
namespace {

struct Recipe {
  std::string_view name;
  std::function<synth::Samples()> make;
  // Every clip is made on a worker thread when a device first needs it, never when nobody
  // listens: the music knows its length, an effect its length and level.
  std::function<int64_t()> deferredLength;
  std::optional<sounds::EffectShape> effect;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"buttonClick", sounds::ButtonClick, nullptr, sounds::kButtonClick},
      {"punch1", [] { return sounds::Punch(0); }, nullptr, sounds::kPunch[0]},
      {"punch2", [] { return sounds::Punch(1); }, nullptr, sounds::kPunch[1]},
      {"punch3", [] { return sounds::Punch(2); }, nullptr, sounds::kPunch[2]},
      {"pickup", sounds::Pickup, nullptr, sounds::kPickup},
      {"growUp", sounds::GrowUp, nullptr, sounds::kGrowUp},
      {"levelComplete", sounds::LevelComplete, nullptr, sounds::kLevelComplete},
      {"levelFail", sounds::LevelFail, nullptr, sounds::kLevelFail},
      {"wrongDoor", sounds::WrongDoor, nullptr, sounds::kWrongDoor},
      {"backgroundMusic1", music::BackgroundMusic1, music::BackgroundMusic1Samples, std::nullopt},
      {"backgroundMusic2", music::BackgroundMusic2, music::BackgroundMusic2Samples, std::nullopt},
  };
  return recipes;
}

engine::AudioClipPtr MakeClip(const Recipe& recipe) {
  const std::string name(recipe.name);
  if (recipe.effect) {
    return engine::AudioClip::Deferred(name, synth::kSampleRate,
                                       synth::SampleIndex(recipe.effect->seconds), recipe.make,
                                       recipe.effect->peak);
  }
  return engine::AudioClip::Deferred(name, synth::kSampleRate, recipe.deferredLength(),
                                     recipe.make);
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
    auto clip = MakeClip(recipe);
    made.emplace(std::string(clipName), clip);
    return clip;
  }
  return nullptr;
}

std::span<const SoundNameMapping> GameSoundNames() {
  return kGameSoundNames;
}

}  // namespace content
