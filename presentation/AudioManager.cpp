/*
 * Builds an audio source for each entry of the sound table, then plays, stops and fades those
 * sources by name. The name-based calls go through Find, which returns only entries that have a
 * source, so its callers use that source unchecked. Fades run on as routines after the call
 * returns and steer each other through two flags in the table entry. The chosen background name is
 * remembered so that a change of music can stop the old one.
 */
#include "presentation/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "persistence/PlayerSettings.h"
#include "persistence/SaveLoadManager.h"
#include "presentation/AudioNames.h"

AudioManager* AudioManager::instance = nullptr;

void AudioManager::OnCreated() {
  instance = this;
  for (Sound& sound : sounds) {
    auto& source = sceneObject().AddComponent<engine::AudioSource>();
    source.SetClip(sound.clip);
    source.SetVolume(sound.volume);
    source.SetPitch(sound.pitch);
    source.SetLoop(sound.loop);
    // Until this pointer is set, Find passes over the entry and ChangeVolume leaves it out.
    sound.source = &source;
  }
}

void AudioManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

AudioManager::Sound* AudioManager::Find(std::string_view name) {
  for (Sound& sound : sounds) {
    if (sound.name == name && sound.source) return &sound;
  }
  engine::Log::Warning("ses yok : " + std::string(name));
  return nullptr;
}

void AudioManager::Play(std::string_view name, float randomizePitch,
                        std::optional<float> targetPitch) {
  Sound* sound = Find(name);
  if (!sound) return;
  const float pitch = targetPitch.value_or(sound->pitch);
  // The pitch is set on every play, so one call's targetPitch does not linger into the next. Pitch
  // 1.2 with randomizePitch 0.1 lands between 1.08 and 1.32.
  sound->source->SetPitch(pitch * engine::Random::Range(1 - randomizePitch, 1 + randomizePitch));
  sound->source->Play();
}

void AudioManager::Stop(std::string_view name) {
  Sound* sound = Find(name);
  if (sound && sound->source->isPlaying()) sound->source->Stop();
}

void AudioManager::FadeIn(std::string_view name) {
  Sound* sound = Find(name);
  if (!sound) return;
  StartRoutine(FadeInEnum(static_cast<size_t>(sound - sounds.data())));
  sound->source->Play();
}

void AudioManager::FadeOut(std::string_view name) {
  Sound* sound = Find(name);
  if (!sound) return;
  StartRoutine(FadeOutEnum(static_cast<size_t>(sound - sounds.data())));
}

// Fades index the table rather than hold a Sound&: the routine outlives this call.
bool AudioManager::IsMusic(const Sound& sound) {
  return sound.name.starts_with(kMusicPrefix);
}

engine::Routine AudioManager::FadeInEnum(size_t index) {
  // Setting one flag and clearing the other ends an opposite fade at its next check, up to 0.1 s
  // later.
  sounds[index].isFadingIn = true;
  sounds[index].isFadingOut = false;
  float level = 0;
  // The level climbs from 0 whatever the source's volume was; a sound of volume 0.5 takes about
  // ten steps, roughly a second.
  while (level < sounds[index].volume && sounds[index].isFadingIn) {
    level += 0.05f;
    sounds[index].source->SetVolume(level);
    co_await engine::WaitSeconds{0.1f};
  }
}

engine::Routine AudioManager::FadeOutEnum(size_t index) {
  sounds[index].isFadingOut = true;
  sounds[index].isFadingIn = false;
  // Steps down from the source's present volume, so a fade-out that interrupts a fade-in carries
  // on from the level reached.
  while (sounds[index].source->volume() > 0 && sounds[index].isFadingOut) {
    sounds[index].source->SetVolume(sounds[index].source->volume() - 0.05f);
    co_await engine::WaitSeconds{0.1f};
  }
}

void AudioManager::setBackgroundSound(bool isDefault, std::string_view name) {
  if (isDefault) {
    const std::string picked =
        std::string(AudioNames::backgroundMusic) + std::to_string(engine::Random::Range(1, 3));
    // Stop whatever plays unless it is the pick itself, so two loops never play together.
    if (!currentBackground.empty() && currentBackground != picked) Stop(currentBackground);
    currentBackground = picked;
    Play(currentBackground);
    return;
  }
  // Asking for the music already chosen leaves it running instead of starting it over.
  if (name == currentBackground) return;
  if (!currentBackground.empty()) Stop(currentBackground);
  currentBackground = std::string(name);
  Play(currentBackground);
}

void AudioManager::ChangeVolume() {
  // A damaged or hand-edited save may hold anything; the player only ever sets 0..1.
  const float stored = SaveLoadManager::GetSoundVolume();
  // The comparison is false for NaN as well as for negatives, so both give 0, while 1.7 is cut to
  // 1. PunchSoundHandler reads this value too.
  volume = stored >= 0 ? std::min(stored, 1.0f) : 0.0f;
  // The music has its own volume; the stored sound volume is the effects'.
  const float music = PlayerSettings::GetMusicVolume();
  for (Sound& sound : sounds) {
    if (sound.source) sound.source->SetVolume((IsMusic(sound) ? music : volume) * sound.volume);
  }
}
