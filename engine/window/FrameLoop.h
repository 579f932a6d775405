#pragma once
// Who drives the windowed program's frames. On the desktop the program loops itself and
// sleeps off what is left of each frame when the swap did not wait for the display; in a
// browser the page's animation frames call it, and nothing may sleep on the page's thread.
#include <functional>

namespace engine {

// Calls `frame` once per frame until it returns false. `framesPerSecond` (0: as fast as the
// frames come) paces a loop the display does not. In a browser this never returns: the page
// keeps the program's state alive and calls `frame` from its animation frames.
void RunFrameLoop(int framesPerSecond, std::function<bool()> frame);

}  // namespace engine
