#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Voice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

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

void AudioService::SwitchDevice(std::unique_ptr<AudioDevice> device) {
  for (auto& source : sources_) {
    if (source) source->voice_.Detach();
  }
  for (auto& oneShot : oneShots_) oneShot->Detach();
  device_ = std::move(device);
  device_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
  device_->SetRolloff(rolloff_);
  positionsDirty_ = true;
  SyncPositions();
  for (auto& source : sources_) {
    if (source) source->voice_.Attach(*device_);
  }
  for (auto& oneShot : oneShots_) oneShot->Attach(*device_);
}

void AudioService::SetMuted(bool muted) {
  muted_ = muted;
  device_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void AudioService::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  device_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void AudioService::SetRolloff(const SpatialRolloff& rolloff) {
  rolloff_ = rolloff;
  device_->SetRolloff(rolloff_);
}

void AudioService::PlayClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position,
                                   float volume) {
  if (!clip || clip->sampleCount() == 0) return;
  auto voice = std::make_unique<Voice>();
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
  ReleaseFinishedOneShots();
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
