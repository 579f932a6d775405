#include "engine/window/FrameLoop.h"

#include <emscripten.h>

#include <utility>

namespace engine {
namespace {

void CallFrame(void* frame) {
  if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(int /*framesPerSecond*/, std::function<bool()> frame) {
  // Kept for the life of the page: the loop outlives this call's frame.
  static std::function<bool()> pageFrame;
  pageFrame = std::move(frame);
  // 0: the browser's own rate (requestAnimationFrame). True: this call never returns and the
  // callers' locals stay where they are, as a desktop loop would keep them.
  emscripten_set_main_loop_arg(&CallFrame, &pageFrame, 0, true);
}

}  // namespace engine
