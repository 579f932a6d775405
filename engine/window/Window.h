#pragma once
// The game's window and its OpenGL context, on SDL2. Opening it starts SDL's video, events
// and game-controller subsystems; closing it shuts them down again. Every frame the window
// pumps SDL's events: pointer (mouse, or the first finger of a touch screen), keys, wheel
// and the first gamepad go to the input service, and so does whether the player is with the
// game (focus lost, minimised, hidden or sent to the background: InputService::InjectFocus);
// F11 toggles fullscreen; the close button asks to quit. The system cursor is hidden over the
// window while the game asks for that and has the focus, and shown again when the window
// closes. No SDL type appears here, so the game never sees one.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class InputService;

struct WindowOptions {
  std::string title = "Fistfall";
  glm::ivec2 size{540, 960};  // portrait, like a phone held upright
  bool resizable = true;
  bool vsync = true;
  // SDL falls back to its invisible "offscreen" driver when there is no display. A program
  // that renders to a file wants that; a player does not (unless they asked for it through
  // SDL_VIDEODRIVER), so by default it counts as "no display".
  bool allowOffscreenDriver = false;
  // Without graphics the window has no GL context: its events (input, focus) alone, for a
  // program or test that draws nothing.
  bool graphics = true;
};

// What the event pump saw that the program (not the game) acts on.
struct WindowEvents {
  bool quitRequested = false;
  bool resized = false;
};

class Window {
 public:
  using ProcLoader = void* (*)(const char* name);

  // Null, with the reason in `error`, when no window with a GL 3.3 context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads every pending event; input goes to `input` when it is given.
  WindowEvents PumpEvents(InputService* input);
  void SwapBuffers();

  // Pixels of the GL drawable (more than the window's size on a high-density screen).
  glm::ivec2 drawableSize() const;
  bool fullscreen() const;
  void SetFullscreen(bool fullscreen);
  bool vsync() const;
  bool systemCursorShown() const;
  // SDL's id of this window, for events addressed to it.
  unsigned id() const;
  std::string videoDriver() const;
  // The GL function loader of this window's context.
  static ProcLoader procLoader();

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);
  void ApplyCursor(const InputService* input);
  std::unique_ptr<State> state_;
};

}  // namespace engine
