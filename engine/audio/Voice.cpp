/*
 * Plays one clip on a device voice while keeping a clock of its own, so timing holds when the
 * device is silent, has no voice to give or is switched. The clock is a position at a mark plus
 * the unscaled time since then times the pitch. Attach hands clip and settings to the device and
 * starts it where the clock stands; when the samples are not ready, Poll does so later, and the
 * clock runs on meanwhile.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {
double Now() {
  return Time().unscaledTime();
}
}  // namespace

void Voice::Attach(AudioDevice& device) {
  Detach();
  device_ = &device;
  handle_ = device.CreateVoice();
  GiveClipToDevice();
  device.Apply(handle_, settings_);
  // A voice already under way joins at its clock's position, so a device switch does not restart
  // it.
  if (ClockSaysPlaying() && !waitingForClip_) device.Play(handle_, PlaybackTime());
}

void Voice::GiveClipToDevice() {
  // Only a device that plays needs the samples; a silent one never makes them be made.
  waitingForClip_ = clip_ && !device_->IsSilent() && !clip_->ready();
  if (waitingForClip_) {
    clip_->Prepare();
    device_->SetClip(handle_, nullptr);
    return;
  }
  device_->SetClip(handle_, clip_);
}

void Voice::Poll() {
  if (!waitingForClip_ || !device_ || !clip_->ready()) return;
  GiveClipToDevice();
  device_->Apply(handle_, settings_);
  if (ClockSaysPlaying()) device_->Play(handle_, PlaybackTime());
}

void Voice::Detach() {
  if (!device_) return;
  device_->DestroyVoice(handle_);
  device_ = nullptr;
  handle_ = 0;
  waitingForClip_ = false;
}

void Voice::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  playing_ = false;
  clip_ = std::move(clip);
  if (device_) GiveClipToDevice();
}

void Voice::SetVolume(float volume) {
  settings_.volume = std::clamp(volume, 0.0f, 1.0f);
  ApplySettings();
}

void Voice::SetPitch(float pitch) {
  // Without this, time already played would be counted at the new pitch: 2 s at pitch 1 would read
  // as 4 s once the pitch is 2.
  Rebase();
  settings_.pitch = std::clamp(pitch, 0.0f, kMaxPitch);
  ApplySettings();
}

void Voice::SetLoop(bool loop) {
  // A voice that already ran out stays ended when looping is switched on, as a device's does.
  if (!ClockSaysPlaying()) playing_ = false;
  // Brings positionAtMark_ up to now for the fmod below: a looped 2 s clip at 5 s is 1 s into its
  // pass, so with looping off it has 1 s left.
  Rebase();
  // Switching looping off lets the current pass finish.
  if (!loop && playing_ && clip_) positionAtMark_ = std::fmod(positionAtMark_, clip_->length());
  settings_.loop = loop;
  ApplySettings();
}

void Voice::SetSpatial(bool spatial) {
  settings_.spatial = spatial;
  ApplySettings();
}

void Voice::SetPosition(const glm::vec3& position) {
  if (position == settings_.position) return;
  settings_.position = position;
  ApplySettings();
}

void Voice::Play() {
  if (!clip_ || clip_->sampleCount() == 0) return;
  playing_ = true;
  positionAtMark_ = 0;
  markTime_ = Now();
  if (device_ && !waitingForClip_) device_->Play(handle_, 0);
}

void Voice::Stop() {
  playing_ = false;
  if (device_) device_->Stop(handle_);
}

bool Voice::IsPlaying() const {
  if (!playing_) return false;
  if (device_ && !waitingForClip_) {
    // A silent device or voice 0 gives no answer, and the clock below decides.
    if (const auto deviceSays = device_->IsPlaying(handle_)) return *deviceSays;
  }
  return ClockSaysPlaying();
}

double Voice::PlaybackTime() const {
  if (!ClockSaysPlaying()) return 0;
  const double position = UnwrappedPosition();
  return settings_.loop ? std::fmod(position, clip_->length()) : position;
}

double Voice::UnwrappedPosition() const {
  return positionAtMark_ + (Now() - markTime_) * settings_.pitch;
}

bool Voice::ClockSaysPlaying() const {
  if (!playing_ || !clip_) return false;
  return settings_.loop || UnwrappedPosition() < clip_->length();
}

void Voice::Rebase() {
  if (!playing_) return;
  positionAtMark_ = UnwrappedPosition();
  markTime_ = Now();
}

void Voice::ApplySettings() {
  if (device_) device_->Apply(handle_, settings_);
}

}  // namespace engine
