/*
 * Makes a deferred clip's samples on another thread, behind a shared future.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_future<AudioClip::Made> AudioClip::StartMaking(std::function<Made()> make) {
  return std::async(std::launch::async, std::move(make)).share();
}

}  // namespace engine
