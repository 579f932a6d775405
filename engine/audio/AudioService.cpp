/*
 * Keeps the scene's sources, its listeners and the one-shots it owns on one output device, and
 * holds their summed level under a ceiling. A source is attached when it registers; a one-shot is
 * built, attached and started in one go and dropped by Render once it stops playing. Render sends
 * moved positions, releases finished one-shots, lets waiting voices pick up their clips, then
 * settles the mix gain, which MakeRoomFor may already have lowered between frames. Voices keep a
 * pointer to the device, so they must be detached before it is replaced.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Voice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// At this rate a gain of 0.5 is back at 1 after a quarter of a second.
constexpr float kMixGainRecoveryPerSecond = 2.0f;
}  // namespace

AudioService::AudioService() : device_(MakeSilentAudioDevice()) {}

// Voices go before the device they play on.
AudioService::~AudioService() {
  Shutdown();
}

bool AudioService::UseDevice() {
  if (hasDevice()) return true;
  auto device = OpenOpenAlDevice();
  if (!device) return false;
  SwitchDevice(std::move(device));
  return true;
}

void AudioService::UseSilence() {
  if (hasDevice()) SwitchDevice(MakeSilentAudioDevice());
}

// Voices point at the device, so they detach before the old one is destroyed. Volume, rolloff and
// positions are brought up to date first; Attach then sends each voice's settings and resumes it
// from its own clock.
void AudioService::SwitchDevice(std::unique_ptr<AudioDevice> device) {
  for (auto& source : sources_) {
    if (source) source->voice_.Detach();
  }
  for (auto& oneShot : oneShots_) oneShot->Detach();
  device_ = std::move(device);
  ApplyDeviceVolume();
  device_->SetRolloff(rolloff_);
  positionsDirty_ = true;
  SyncPositions();
  for (auto& source : sources_) {
    if (source) source->voice_.Attach(*device_);
  }
  for (auto& oneShot : oneShots_) oneShot->Attach(*device_);
}

// What the device plays at: the player's volume, eased by the peak limiter, silent while muted.
void AudioService::ApplyDeviceVolume() {
  device_->SetMasterVolume(muted_ ? 0.0f : masterVolume_ * mixGain_);
}

void AudioService::SetMuted(bool muted) {
  muted_ = muted;
  ApplyDeviceVolume();
}

void AudioService::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyDeviceVolume();
}

namespace {

// A voice still waiting for its samples counts 0, since nothing of it is heard yet.
float LevelOf(const Voice& voice) {
  if (!voice.IsPlaying() || voice.waitingForClip() || !voice.clip()) return 0;
  return voice.clip()->peak() * voice.settings().volume;
}

}  // namespace

float AudioService::MixLevel() const {
  float level = 0;
  for (const auto& source : sources_) {
    if (source) level += LevelOf(source->voice_);
  }
  for (const auto& oneShot : oneShots_) level += LevelOf(*oneShot);
  return level;
}

void AudioService::SetMixGain(float gain) {
  if (gain == mixGain_) return;
  mixGain_ = gain;
  ApplyDeviceVolume();
}

void AudioService::MakeRoomFor(float level) {
  const float total = masterVolume_ * (MixLevel() + level);
  // With a master volume of 1, 1.0 already playing and 0.782 to come, the total is 1.782 and the
  // gain drops to 0.5. The min keeps this from raising the gain; only Render does that.
  if (total > kPeakCeiling) SetMixGain(std::min(mixGain_, kPeakCeiling / total));
}

void AudioService::SetRolloff(const SpatialRolloff& rolloff) {
  rolloff_ = rolloff;
  device_->SetRolloff(rolloff_);
}

void AudioService::PlayClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position,
                                   float volume) {
  if (!clip || clip->sampleCount() == 0) return;
  const int copies =
      static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [&](const auto& voice) {
        return voice->clip() == clip && voice->IsPlaying();
      }));
  if (copies >= kMostCopiesOfAClip) return;
  const float level = clip->peak() * std::clamp(volume, 0.0f, 1.0f);
  if (level > 0 && masterVolume_ > 0) {
    // Room is measured before master volume and mix gain, as clip levels are. With both at 1 and
    // 0.6 playing, 0.291 is left: a clip of level 0.5 plays at 0.582 of its volume. With 0.85
    // playing, only 0.041 is left, under 15% of 0.5, and it is dropped.
    const float room = kPeakCeiling / (masterVolume_ * mixGain_) - MixLevel();
    if (room < level * kSmallestShare) return;
    if (room < level) volume *= room / level;
  }
  auto voice = std::make_unique<Voice>();
  // With no device yet these calls only store values; Attach sends them together.
  voice->SetClip(clip);
  voice->SetVolume(volume);
  voice->SetSpatial(true);
  voice->SetPosition(position);
  voice->Attach(*device_);
  voice->Play();
  oneShots_.push_back(std::move(voice));
}

std::vector<OneShotInfo> AudioService::PlayingOneShots() const {
  std::vector<OneShotInfo> playing;
  for (const auto& voice : oneShots_) {
    if (!voice->IsPlaying()) continue;
    playing.push_back({voice->clip(), voice->settings().position, voice->settings().volume});
  }
  return playing;
}

AudioListener* AudioService::listener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    if (*it) return it->get();
  }
  return nullptr;
}

void AudioService::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) != sources_.end()) return;
  sources_.emplace_back(&source);
  source.voice_.Attach(*device_);
  positionsDirty_ = true;
}

void AudioService::Unregister(AudioSource& source) {
  source.voice_.Detach();
  std::erase(sources_, &source);
}

void AudioService::Register(AudioListener& listener) {
  // Erasing first moves a listener that registers again to the end, where it is the one that
  // hears, and keeps it from being listed twice.
  std::erase(listeners_, &listener);
  listeners_.emplace_back(&listener);
  positionsDirty_ = true;
}

void AudioService::Unregister(AudioListener& listener) {
  std::erase(listeners_, &listener);
  positionsDirty_ = true;
}

void AudioService::Render() {
  SyncPositions();
  // A one-shot whose clock runs out while it still waits for samples is released here unheard.
  ReleaseFinishedOneShots();
  if (!device_->IsSilent()) PollVoices();
  // Turned down only as far as the sources need, and back up gently once they allow it.
  const float level = masterVolume_ * MixLevel();
  const float wanted = level > kPeakCeiling ? kPeakCeiling / level : 1.0f;
  const float recovered = mixGain_ + kMixGainRecoveryPerSecond * Time().unscaledDeltaTime();
  SetMixGain(std::min(wanted, std::min(1.0f, recovered)));
}

void AudioService::PollVoices() {
  for (auto& source : sources_) {
    if (source) source->voice_.Poll();
  }
  for (auto& oneShot : oneShots_) oneShot->Poll();
}

void AudioService::SyncPositions() {
  // Nothing hears positions on the silent device; a switch to a real one re-syncs.
  if (device_->IsSilent()) return;
  if (!positionsDirty_ && syncedEpoch_ == Transform::ChangeEpoch()) return;
  if (AudioListener* ears = listener()) {
    const Transform& transform = ears->transform();
    device_->SetListener(transform.position(), transform.forward(), transform.up());
  }
  for (auto& source : sources_) {
    if (source && source->spatial()) source->voice_.SetPosition(source->transform().position());
  }
  syncedEpoch_ = Transform::ChangeEpoch();
  positionsDirty_ = false;
}

void AudioService::ReleaseFinishedOneShots() {
  std::erase_if(oneShots_, [](const auto& voice) { return !voice->IsPlaying(); });
}

// A second call finds empty lists and a silent device and changes nothing, so the destructor can
// follow an explicit shutdown.
void AudioService::Shutdown() {
  oneShots_.clear();
  for (auto& source : sources_) {
    if (source) source->voice_.Detach();
  }
  sources_.clear();
  listeners_.clear();
  if (hasDevice()) device_ = MakeSilentAudioDevice();
}

AudioService& Audio() {
  return Engine::Current().ServiceOrAdd<AudioService>();
}

}  // namespace engine
