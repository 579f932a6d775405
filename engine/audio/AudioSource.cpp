/*
 * Ties a voice to its component's life: enabling registers it with the service, disabling stops
 * and detaches it, and Play makes room in the mix before starting.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  if (voice_.clip()) Audio().MakeRoomFor(voice_.clip()->peak() * voice_.settings().volume);
  voice_.Play();
}

void AudioSource::SetSpatial(bool spatial) {
  voice_.SetSpatial(spatial);
  if (spatial) voice_.SetPosition(transform().position());
}

void AudioSource::OnEnabled() {
  Audio().Register(*this);
}

void AudioSource::OnDisabled() {
  voice_.Stop();
  // Audio() would add a service here if none existed.
  if (auto* audio = Engine::Current().FindService<AudioService>()) audio->Unregister(*this);
  voice_.Detach();
}

}  // namespace engine
