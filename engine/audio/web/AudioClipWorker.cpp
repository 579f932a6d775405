// The browser's clip worker: the page has no threads, and a std::async that cannot start its
// thread waits for it for ever as it unwinds. The samples are made by a task of the page's own,
// queued behind the frame that asked for them, so that frame still reaches the screen; a
// voice picks them up on a later frame. Whoever asks for them first makes them at once.
#include <emscripten.h>

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

void RunTask(void* task) {
  const std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(task));
  (*run)();
}

}  // namespace

std::shared_future<AudioClip::Made> AudioClip::StartMaking(std::function<Made()> make) {
  std::shared_future<Made> made = std::async(std::launch::deferred, std::move(make)).share();
  emscripten_async_call(&RunTask, new std::function<void()>([made] { made.wait(); }), 0);
  return made;
}

}  // namespace engine
