#pragma once
// Input: one primary pointer (mouse or touch), the keyboard and one gamepad.
//
// Nothing here talks to a device. The window code (or a test, or the autoplay bot) feeds
// events through the Inject* calls whenever they happen; BeginFrame, first in every frame,
// turns what arrived since the last frame into this frame's state. So "pressed this frame"
// holds for exactly one frame, a press and a release that both arrive between two frames
// still count as a press and a release (a quick tap is never lost), and every reader of the
// frame sees the same answer.
//
// Pointer positions are screen pixels with the origin at the bottom-left, like camera
// screen points.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "engine/input/Key.h"

namespace engine {

enum class PointerAction { Move, Down, Up };

// One pointer event of this frame, in the order it arrived.
struct PointerSample {
  PointerAction action = PointerAction::Move;
  glm::vec2 position{0.0f};
};

class InputService : public EngineService {
 public:
  // "Mouse X" / "Mouse Y" report a tenth of the pixel motion, as a desk mouse's axes do.
  static constexpr float kPointerAxisScale = 0.1f;

  int order() const override { return service_order::kInput; }
  void BeginFrame() override;

  // --- pointer ---
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  // Motion since the previous frame, in pixels.
  glm::vec2 pointerDelta() const { return pointerDelta_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressedThisFrame() const { return pointerPressed_; }
  bool pointerReleasedThisFrame() const { return pointerReleased_; }
  // Wheel motion this frame (+y away from the user).
  glm::vec2 scrollDelta() const { return scrollDelta_; }
  const std::vector<PointerSample>& pointerSamples() const { return frameSamples_; }

  // --- axes ---
  // "Mouse X", "Mouse Y" (pointer motion), "Horizontal", "Vertical" (WASD/arrows, else the
  // left stick). An unknown name reads 0 and is reported (once per name).
  float GetAxis(std::string_view name) const;
  // WASD/arrows as a vector with components in -1..1, diagonals shortened to length 1.
  glm::vec2 keyboardDirection() const;

  // --- keys ---
  bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keyUp_[Index(key)]; }

  // --- gamepad ---
  bool gamepadConnected() const { return gamepadConnected_; }
  float GetGamepadAxis(GamepadAxis axis) const { return axes_[Index(axis)]; }
  glm::vec2 gamepadLeftStick() const;
  bool GetGamepadButton(GamepadButton button) const { return buttonHeld_[Index(button)]; }
  bool GetGamepadButtonDown(GamepadButton button) const { return buttonDown_[Index(button)]; }
  bool GetGamepadButtonUp(GamepadButton button) const { return buttonUp_[Index(button)]; }

  // --- feeding (window code, tests, the autoplay bot) ---
  void InjectPointerMove(glm::vec2 position);
  // A down while the pointer is already held (a second finger) is ignored, and so is an up
  // without a down: there is one primary pointer.
  void InjectPointerDown(glm::vec2 position);
  void InjectPointerUp(glm::vec2 position);
  void InjectScroll(glm::vec2 delta);
  // Key repeats (a down while held) are ignored.
  void InjectKeyDown(Key key);
  void InjectKeyUp(Key key);
  // Disconnecting releases the gamepad's buttons and centres its sticks.
  void InjectGamepadConnected(bool connected);
  // Clamped to -1..1.
  void InjectGamepadAxis(GamepadAxis axis, float value);
  void InjectGamepadButtonDown(GamepadButton button);
  void InjectGamepadButtonUp(GamepadButton button);
  // Focus lost: releases the pointer, every key and every gamepad button.
  void InjectReleaseAll();

  // --- the app's place on screen ---
  // The platform says whether the player is with the game: false when the window loses focus,
  // is minimised or hidden, or the app (or browser tab) goes to the background; true again
  // when it comes back. Going away also releases everything held (InjectReleaseAll).
  void InjectFocus(bool focused);
  bool hasFocus() const { return focused_; }
  // True in the first frame after the player went away, however briefly.
  bool focusLostThisFrame() const { return focusLost_; }

  // The game draws its own pointer and asks the platform to hide the system one meanwhile.
  void SetSystemCursorHidden(bool hidden) { systemCursorHidden_ = hidden; }
  bool systemCursorHidden() const { return systemCursorHidden_; }

 private:
  template <class Enum>
  static std::size_t Index(Enum value) {
    return static_cast<std::size_t>(value);
  }
  struct ButtonEvent {
    std::size_t index;
    bool down;
  };
  static void ApplyButtonEvents(const std::vector<ButtonEvent>& events, bool* held, bool* down,
                                bool* up, std::size_t count);

  // What arrived since the last BeginFrame.
  std::vector<PointerSample> pendingSamples_;
  std::vector<ButtonEvent> pendingKeys_;
  std::vector<ButtonEvent> pendingButtons_;
  glm::vec2 pendingScroll_{0.0f};
  // Where the pointer will be once the pending samples are applied; gates downs and ups.
  bool pendingPointerHeld_ = false;
  std::array<bool, kKeyCount> pendingKeyHeld_{};
  std::array<bool, kGamepadButtonCount> pendingButtonHeld_{};
  std::array<float, kGamepadAxisCount> pendingAxes_{};
  bool pendingGamepadConnected_ = false;
  bool pendingFocused_ = true;
  bool pendingFocusLost_ = false;
  bool systemCursorHidden_ = false;

  mutable std::set<std::string, std::less<>> reportedAxes_;

  // This frame.
  std::vector<PointerSample> frameSamples_;
  glm::vec2 pointerPosition_{0.0f};
  glm::vec2 pointerDelta_{0.0f};
  glm::vec2 scrollDelta_{0.0f};
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  std::array<bool, kKeyCount> keyHeld_{};
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
  bool gamepadConnected_ = false;
  bool focused_ = true;
  bool focusLost_ = false;
  std::array<float, kGamepadAxisCount> axes_{};
  std::array<bool, kGamepadButtonCount> buttonHeld_{};
  std::array<bool, kGamepadButtonCount> buttonDown_{};
  std::array<bool, kGamepadButtonCount> buttonUp_{};
};

// The current engine's input (added on first use).
InputService& Input();

}  // namespace engine
