/*
 * Turns queued input events into one steady state per frame. The Inject calls write to the pending
 * members, and BeginFrame moves those into the frame members that the getters read. The pending
 * held flags run ahead of the frame's own: they let through just the events that change something,
 * in arrival order, and carry over between frames. Pending axes, connection and focus also carry
 * over, while queues, scroll and the focus-lost mark are reset once taken.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

float Axis(bool negative, bool positive) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

// The held array carries over from the last frame, while down and up are rebuilt here. A key
// pressed and released between two frames ends with down and up both true and held false. Each
// event's index must be below count, as it is not checked.
void InputService::ApplyButtonEvents(const std::vector<ButtonEvent>& events, bool* held, bool* down,
                                     bool* up, std::size_t count) {
  std::fill(down, down + count, false);
  std::fill(up, up + count, false);
  for (const ButtonEvent& event : events) {
    if (event.down && !held[event.index]) {
      held[event.index] = true;
      down[event.index] = true;
    } else if (!event.down && held[event.index]) {
      held[event.index] = false;
      up[event.index] = true;
    }
  }
}

void InputService::BeginFrame() {
  const glm::vec2 previousPosition = pointerPosition_;
  // The swap hands over the new samples and lets the two vectors reuse each other's storage; the
  // old frame's samples then have to be cleared from the pending side.
  frameSamples_.swap(pendingSamples_);
  pendingSamples_.clear();
  pointerPressed_ = false;
  pointerReleased_ = false;
  for (const PointerSample& sample : frameSamples_) {
    pointerPosition_ = sample.position;
    if (sample.action == PointerAction::Down) {
      pointerHeld_ = true;
      pointerPressed_ = true;
    } else if (sample.action == PointerAction::Up) {
      pointerHeld_ = false;
      pointerReleased_ = true;
    }
  }
  // This is the net motion: from x 10, moves to 30 and then 25 give 15. The path between is kept
  // in frameSamples_.
  pointerDelta_ = pointerPosition_ - previousPosition;
  scrollDelta_ = pendingScroll_;
  pendingScroll_ = glm::vec2(0.0f);

  ApplyButtonEvents(pendingKeys_, keyHeld_.data(), keyDown_.data(), keyUp_.data(), kKeyCount);
  pendingKeys_.clear();
  ApplyButtonEvents(pendingButtons_, buttonHeld_.data(), buttonDown_.data(), buttonUp_.data(),
                    kGamepadButtonCount);
  pendingButtons_.clear();
  gamepadConnected_ = pendingGamepadConnected_;
  axes_ = pendingAxes_;
  focused_ = pendingFocused_;
  // Focus lost and regained between two frames shows here as true while focused_ is true as well.
  focusLost_ = pendingFocusLost_;
  pendingFocusLost_ = false;
}

float InputService::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return pointerDelta_.x * kPointerAxisScale;
  if (name == "Mouse Y") return pointerDelta_.y * kPointerAxisScale;
  if (name == "Horizontal" || name == "Vertical") {
    glm::vec2 direction = keyboardDirection();
    // The keyboard wins over the stick. Opposite keys cancel to zero, so holding A and D alone
    // lets the stick through.
    if (direction == glm::vec2(0.0f)) direction = gamepadLeftStick();
    return name == "Horizontal" ? direction.x : direction.y;
  }
  // The insert succeeds just the first time a name is seen, which keeps a lookup made every frame
  // from flooding the log.
  if (reportedAxes_.insert(std::string(name)).second) {
    Log::Warning("input axis \"" + std::string(name) +
                 "\" is unknown (known: Mouse X, Mouse Y, Horizontal, Vertical); it reads 0");
  }
  return 0.0f;
}

glm::vec2 InputService::keyboardDirection() const {
  glm::vec2 direction(
      Axis(GetKey(Key::A) || GetKey(Key::Left), GetKey(Key::D) || GetKey(Key::Right)),
      Axis(GetKey(Key::S) || GetKey(Key::Down), GetKey(Key::W) || GetKey(Key::Up)));
  const float length = glm::length(direction);
  // W and D together give (1, 1), shortened to about (0.71, 0.71); a single key keeps its length
  // of 1, and no key avoids a division by zero.
  return length > 1.0f ? direction / length : direction;
}

glm::vec2 InputService::gamepadLeftStick() const {
  if (!gamepadConnected_) return glm::vec2(0.0f);
  return {GetGamepadAxis(GamepadAxis::LeftX), GetGamepadAxis(GamepadAxis::LeftY)};
}

void InputService::InjectPointerMove(glm::vec2 position) {
  pendingSamples_.push_back({PointerAction::Move, position});
}

void InputService::InjectPointerDown(glm::vec2 position) {
  // The pending flag is tested, not pointerHeld_, which stays unchanged until BeginFrame and would
  // miss a down queued earlier in the same gap.
  if (pendingPointerHeld_) return;
  pendingPointerHeld_ = true;
  pendingSamples_.push_back({PointerAction::Down, position});
}

void InputService::InjectPointerUp(glm::vec2 position) {
  if (!pendingPointerHeld_) return;
  pendingPointerHeld_ = false;
  pendingSamples_.push_back({PointerAction::Up, position});
}

void InputService::InjectScroll(glm::vec2 delta) {
  pendingScroll_ += delta;
}

void InputService::InjectKeyDown(Key key) {
  if (pendingKeyHeld_[Index(key)]) return;
  pendingKeyHeld_[Index(key)] = true;
  pendingKeys_.push_back({Index(key), true});
}

void InputService::InjectKeyUp(Key key) {
  if (!pendingKeyHeld_[Index(key)]) return;
  pendingKeyHeld_[Index(key)] = false;
  pendingKeys_.push_back({Index(key), false});
}

void InputService::InjectGamepadConnected(bool connected) {
  pendingGamepadConnected_ = connected;
  if (connected) return;
  pendingAxes_.fill(0.0f);
  // The releases go through the queue, so the next frame reports an up for each button that was
  // held; buttons not held are ignored.
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
    InjectGamepadButtonUp(static_cast<GamepadButton>(i));
  }
}

void InputService::InjectGamepadAxis(GamepadAxis axis, float value) {
  pendingAxes_[Index(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void InputService::InjectGamepadButtonDown(GamepadButton button) {
  if (pendingButtonHeld_[Index(button)]) return;
  pendingButtonHeld_[Index(button)] = true;
  pendingButtons_.push_back({Index(button), true});
}

void InputService::InjectGamepadButtonUp(GamepadButton button) {
  if (!pendingButtonHeld_[Index(button)]) return;
  pendingButtonHeld_[Index(button)] = false;
  pendingButtons_.push_back({Index(button), false});
}

void InputService::InjectReleaseAll() {
  // The release takes the newest known position, queued or current, so letting go adds no pointer
  // motion of its own.
  InjectPointerUp(pendingSamples_.empty() ? pointerPosition_ : pendingSamples_.back().position);
  for (std::size_t i = 0; i < kKeyCount; ++i) InjectKeyUp(static_cast<Key>(i));
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
    InjectGamepadButtonUp(static_cast<GamepadButton>(i));
  }
}

void InputService::InjectFocus(bool focused) {
  if (!focused) {
    InjectReleaseAll();
    // Repeated reports of lost focus mark it once, because the mark needs the pending state to be
    // focused before this call changes it.
    if (pendingFocused_) pendingFocusLost_ = true;
  }
  pendingFocused_ = focused;
}

InputService& Input() {
  return Engine::Current().ServiceOrAdd<InputService>();
}

}  // namespace engine
