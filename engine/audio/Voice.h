#pragma once
// One playing (or ready) sound: clip, settings and a playback clock. Audio sources and one-shots
// both play through a voice. The clock runs on unscaled time, as real sound does while the game
// is paused, so whether a voice is still playing is known even when no device plays it: the
// position advances by pitch x elapsed unscaled seconds and a voice that does not loop ends at
// the clip's length. With a device the device's own answer is taken.
//
// A clip whose samples are still being made (a deferred clip) keeps the voice on its clock
// until Poll() finds them ready; the device then starts it where the clock says it is.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class Voice {
 public:
  static constexpr float kMaxPitch = 3;

  Voice() = default;
  ~Voice() { Detach(); }
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Plays on `device` from now on; a voice that is playing carries on from where it is.
  void Attach(AudioDevice& device);
  void Detach();

  const AudioClipPtr& clip() const { return clip_; }
  // Changing the clip stops the voice.
  void SetClip(AudioClipPtr clip);
  const VoiceSettings& settings() const { return settings_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  void SetPitch(float pitch);    // clamped to [0, kMaxPitch]
  void SetLoop(bool loop);
  void SetSpatial(bool spatial);
  void SetPosition(const glm::vec3& position);

  // From the start, also when already playing. Without a clip nothing plays.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip (wrapped when looping); 0 when stopped.
  double PlaybackTime() const;
  // Hands a clip whose samples just became ready to the device.
  void Poll();
  bool waitingForClip() const { return waitingForClip_; }

 private:
  double UnwrappedPosition() const;
  bool ClockSaysPlaying() const;
  // Restarts the clock from the current position, before a change of pitch or looping.
  void Rebase();
  void ApplySettings();
  void GiveClipToDevice();

  AudioClipPtr clip_;
  VoiceSettings settings_;
  AudioDevice* device_ = nullptr;
  AudioDevice::VoiceHandle handle_ = 0;
  bool playing_ = false;
  bool waitingForClip_ = false;
  double positionAtMark_ = 0;  // seconds into the clip at markTime_, not wrapped
  double markTime_ = 0;        // unscaled engine time
};

}  // namespace engine
