/*
 * Opens one SDL window, with a GL context if the options ask for graphics, and turns SDL's event
 * queue into calls on the input service. Open fills a State step by step and wraps it in a Window
 * only once everything has worked, so a start that fails halfway is undone by State's destructor.
 * PumpEvents first settles the cursor, then drains the queue, converts positions to drawable
 * pixels counted from the bottom-left, and returns what the program itself has to act on. Focus,
 * held finger and open gamepad carry over from one pump to the next.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/input/InputService.h"
#include "engine/window/SdlInputMapping.h"

namespace engine {

// Owns every SDL handle. Members are filled in one at a time while opening, so each may still be
// null when this is destroyed.
struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* gamepad = nullptr;
  // The finger that acts as the pointer; empty while none does.
  std::optional<SDL_FingerID> primaryFinger;
  bool vsync = false;
  bool fullscreen = false;

  // The last cursor state applied, so SDL is called only when it changes.
  bool cursorHidden = false;

  // Handles go in reverse order of dependence: the context before its window, and SDL_Quit last,
  // because the other calls need SDL running.
  ~State() {
    // The desktop gets its pointer back however the game ends.
    SDL_ShowCursor(SDL_ENABLE);
    if (gamepad) SDL_GameControllerClose(gamepad);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // Window coordinates to drawable pixels. With a 540x960 window and a 1080x1920 drawable both
  // scales are 2, so (100, 200) becomes (200, 1920 - 400) = (200, 1520).
  glm::vec2 ToScreen(float windowX, float windowY) const {
    int width = 1, height = 1, pixelsX = 1, pixelsY = 1;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelsX, &pixelsY);
    const float scaleX = static_cast<float>(pixelsX) / static_cast<float>(std::max(width, 1));
    const float scaleY = static_cast<float>(pixelsY) / static_cast<float>(std::max(height, 1));
    // SDL counts from the top-left; the game's screen points from the bottom-left.
    return {windowX * scaleX, static_cast<float>(pixelsY) - windowY * scaleY};
  }
  // SDL gives finger positions as fractions of the window, so no window size is needed: (0.25,
  // 0.25) on a 1080x1920 drawable becomes (270, 1440).
  glm::vec2 FingerToScreen(float x, float y) const {
    int pixelsX = 1, pixelsY = 1;
    SDL_GL_GetDrawableSize(window, &pixelsX, &pixelsY);
    return {x * static_cast<float>(pixelsX), (1.0f - y) * static_cast<float>(pixelsY)};
  }
};

namespace {

// Compares the whole variable, ignoring case; an unset variable or a null driver counts as not
// asked for.
bool DriverWasAskedFor(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

// Whether a window event brings the player to the game (true) or takes them away (false).
std::optional<bool> FocusOf(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return true;
    // Moves, resizes and the like say nothing about focus, so the caller must inject nothing for
    // them.
    default:
      return std::nullopt;
  }
}

bool IsInvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Must run before SDL_CreateWindow, since SDL picks the window's pixel format from these
// attributes.
void AskForContext(bool multisample) {
#if defined(FISTFALL_GLES)
  // A browser's WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Attributes persist between attempts, so the try without multisampling has to write the zeros
  // explicitly.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

}  // namespace

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because the unique_ptr needs the complete State to delete it, and the header only
// declares that type.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  const auto fail = [error](const std::string& reason) -> std::unique_ptr<Window> {
    if (error) *error = reason;
    return nullptr;
  };
  // Touches come in as fingers; SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    // Copied before SDL_Quit, which may discard SDL's error text.
    const std::string reason = std::string("no display (") + SDL_GetError() + ")";
    SDL_Quit();
    return fail(reason);
  }
  // From here on each early return destroys this State, which also shuts SDL down. The failure
  // text is built before that happens, so it can still read SDL's strings.
  auto state = std::make_unique<State>();
  // Gamepads are a bonus: a machine without joystick support still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsInvisibleDriver(driver) && !options.allowOffscreenDriver && !DriverWasAskedFor(driver)) {
    return fail(std::string("no display (only SDL's invisible '") + driver + "' video driver)");
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.graphics ? SDL_WINDOW_OPENGL : 0);
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // A zero or negative size is raised to one pixel per side: (0, -5) opens as 1x1.
  const glm::ivec2 size = glm::max(options.size, glm::ivec2(1));
  if (!options.graphics) {
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!state->window) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    return std::unique_ptr<Window>(new Window(std::move(state)));
  }
  // Tries 4x multisampling first, then none. The window is created anew for each try because its
  // pixel format cannot change afterwards.
  for (bool multisample : {true, false}) {
    AskForContext(multisample);
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!state->window) continue;
    state->context = SDL_GL_CreateContext(state->window);
    if (state->context) break;
    SDL_DestroyWindow(state->window);
    // Cleared so that the check after the loop sees the failure and the destructor does not
    // destroy the window twice.
    state->window = nullptr;
  }
  if (!state->window) {
    return fail(std::string("cannot open a window with OpenGL 3.3 (") + SDL_GetError() + ")");
  }
  // Records what the driver accepted, not what was requested: SDL_GL_SetSwapInterval returns 0 on
  // success.
  state->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!state->vsync) SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

WindowEvents Window::PumpEvents(InputService* input) {
  WindowEvents events;
  // Uses the focus known before this pump; a focus change read below reaches the cursor at the
  // next call.
  ApplyCursor(input);
  SDL_Event event;
  State& s = *state_;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        events.quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        // SIZE_CHANGED covers resizes made by the program as well as by the user.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) events.quitRequested = true;
        if (const auto focused = FocusOf(event.window.event); focused && input) {
          input->InjectFocus(*focused);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        if (input) input->InjectFocus(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (input) input->InjectFocus(true);
        break;
      case SDL_KEYDOWN:
        // Holding F11 sends repeats, which would otherwise flip the mode back and forth.
        if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
          SetFullscreen(!s.fullscreen);
          events.resized = true;
        }
        if (const auto key = KeyOf(event.key.keysym.scancode); key && input) {
          input->InjectKeyDown(*key);
        }
        break;
      case SDL_KEYUP:
        if (const auto key = KeyOf(event.key.keysym.scancode); key && input) {
          input->InjectKeyUp(*key);
        }
        break;
      case SDL_MOUSEMOTION:
        // A second guard against touches arriving twice, beside the hint set when opening.
        if (input && event.motion.which != SDL_TOUCH_MOUSEID) {
          input->InjectPointerMove(
              s.ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (input && event.button.which != SDL_TOUCH_MOUSEID &&
            event.button.button == SDL_BUTTON_LEFT) {
          const glm::vec2 at =
              s.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
          if (event.type == SDL_MOUSEBUTTONDOWN) {
            input->InjectPointerDown(at);
          } else {
            input->InjectPointerUp(at);
          }
        }
        break;
      case SDL_MOUSEWHEEL:
        if (input) {
          input->InjectScroll(
              {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
        }
        break;
      case SDL_FINGERDOWN:
        // The first finger down is the pointer until it lifts; others are ignored.
        if (!s.primaryFinger) {
          // Remembered even without an input service, so the matching lift still clears it.
          s.primaryFinger = event.tfinger.fingerId;
          if (input) input->InjectPointerDown(s.FingerToScreen(event.tfinger.x, event.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        // An empty optional equals no finger id, so motion is dropped while no finger is the
        // pointer.
        if (s.primaryFinger == event.tfinger.fingerId && input) {
          input->InjectPointerMove(s.FingerToScreen(event.tfinger.x, event.tfinger.y));
        }
        break;
      case SDL_FINGERUP:
        if (s.primaryFinger == event.tfinger.fingerId) {
          // Another finger still resting on the screen does not take over; the next one to touch
          // down does.
          s.primaryFinger.reset();
          if (input) input->InjectPointerUp(s.FingerToScreen(event.tfinger.x, event.tfinger.y));
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (!s.gamepad) {
          // Here `which` is a device index; in the removal event it is an instance id, hence the
          // lookup through the joystick there. SDL also sends this event for pads already plugged
          // in at start.
          s.gamepad = SDL_GameControllerOpen(event.cdevice.which);
          if (s.gamepad && input) input->InjectGamepadConnected(true);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (s.gamepad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.gamepad)) ==
                             event.cdevice.which) {
          SDL_GameControllerClose(s.gamepad);
          s.gamepad = nullptr;
          if (input) input->InjectGamepadConnected(false);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        // Only an opened controller sends these events and one at most is open, so the device id
        // is not checked.
        if (const auto axis = GamepadAxisOf(event.caxis.axis); axis && input) {
          input->InjectGamepadAxis(*axis, GamepadAxisValue(*axis, event.caxis.value));
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const auto button = GamepadButtonOf(event.cbutton.button); button && input) {
          if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            input->InjectGamepadButtonDown(*button);
          } else {
            input->InjectGamepadButtonUp(*button);
          }
        }
        break;
      default:
        break;
    }
  }
  return events;
}

void Window::ApplyCursor(const InputService* input) {
  // Away from the game (another window in front) the desktop's pointer is the one to see.
  const bool hide = input && input->systemCursorHidden() && input->hasFocus();
  if (hide == state_->cursorHidden) return;
  SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  state_->cursorHidden = hide;
}

unsigned Window::id() const {
  return SDL_GetWindowID(state_->window);
}

bool Window::systemCursorShown() const {
  return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(state_->window);
}

glm::ivec2 Window::drawableSize() const {
  int width = 1, height = 1;
  SDL_GL_GetDrawableSize(state_->window, &width, &height);
  // At least 1 each way, so a caller can divide by either side, even if the drawable is reported
  // as empty.
  return {std::max(width, 1), std::max(height, 1)};
}

bool Window::fullscreen() const {
  return state_->fullscreen;
}

void Window::SetFullscreen(bool fullscreen) {
  // The desktop kind keeps the monitor's resolution. The flag changes only on success, so after a
  // refusal F11 asks for the same mode again.
  if (SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
      0) {
    state_->fullscreen = fullscreen;
  }
}

bool Window::vsync() const {
  return state_->vsync;
}

std::string Window::videoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL returns null when no video driver is running, and a std::string cannot be built from null.
  return driver ? driver : "";
}

Window::ProcLoader Window::procLoader() {
  return &SDL_GL_GetProcAddress;
}

}  // namespace engine
