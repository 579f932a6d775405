/*
 * Enabling registers the listener, adding the audio service if needed; disabling only looks the
 * service up, so it never adds one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::OnEnabled() {
  Audio().Register(*this);
}

void AudioListener::OnDisabled() {
  if (auto* audio = Engine::Current().FindService<AudioService>()) audio->Unregister(*this);
}

}  // namespace engine
