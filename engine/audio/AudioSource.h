#pragma once
// An audio source: a component that plays one clip with its own volume, pitch and looping.
// A source that is not spatial (the default) is heard as if it were at the listener, as music
// and interface sounds are; a spatial one is heard from its scene object's position.
//
// Only an enabled source on an active object plays: Play() does nothing otherwise, and
// disabling the source or deactivating its object stops it. isPlaying() is right in headless
// runs too (see Voice.h).
#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return voice_.clip(); }
  void SetClip(AudioClipPtr clip) { voice_.SetClip(std::move(clip)); }
  float volume() const { return voice_.settings().volume; }
  void SetVolume(float volume) { voice_.SetVolume(volume); }
  float pitch() const { return voice_.settings().pitch; }
  void SetPitch(float pitch) { voice_.SetPitch(pitch); }
  bool loop() const { return voice_.settings().loop; }
  void SetLoop(bool loop) { voice_.SetLoop(loop); }
  bool spatial() const { return voice_.settings().spatial; }
  void SetSpatial(bool spatial);

  // From the start, also when already playing.
  void Play();
  void Stop() { voice_.Stop(); }
  bool isPlaying() const { return voice_.IsPlaying(); }
  // Seconds into the clip.
  double time() const { return voice_.PlaybackTime(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AudioService;
  Voice voice_;
};

}  // namespace engine
