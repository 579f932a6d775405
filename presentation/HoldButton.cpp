/*
 * Turns a press into a repeating click. Pointer events from the dispatcher reach OnHoldBegin,
 * which starts the HoldEnum routine, and OnHoldEnd, which stops it; both also update the sprite
 * through ButtonValues. The interactable flag is checked at the press and again before each
 * repeat, so disabling the button during a hold ends the clicking.
 */
#include "presentation/HoldButton.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/PointerEventDispatcher.h"

namespace {
constexpr float kFirstRepeatDelay = 0.25f;
constexpr float kRepeatInterval = 0.1f;
}  // namespace

void HoldButton::ButtonValues::ShowSprite(const engine::SpritePtr& sprite) {
  if (image) image->sprite = sprite;
}

void HoldButton::ButtonValues::Down() {
  isPressed = true;
  ShowSprite(pressedImage);
}

void HoldButton::ButtonValues::Up() {
  isPressed = false;
  // A button disabled during a hold keeps its disabled look on release.
  ShowSprite(interactable ? normalImage : disabledImage);
}

void HoldButton::ButtonValues::SetInteractable(bool value) {
  if (image) image->raycastTarget = value;
  interactable = value;
  if (!interactable) {
    ShowSprite(disabledImage);
  } else {
    // isPressed survives disabling, so enabling the button again before the release brings back
    // the pressed look.
    ShowSprite(isPressed ? pressedImage : normalImage);
  }
}

void HoldButton::OnCreated() {
  auto* dispatcher = sceneObject().GetComponent<engine::PointerEventDispatcher>();
  if (!dispatcher) dispatcher = &sceneObject().AddComponent<engine::PointerEventDispatcher>();
  // The listener ids are kept because OnDestroyed needs them to remove exactly these two.
  downListener_ =
      dispatcher->onPointerDown.AddListener([this](const engine::PointerEvent&) { OnHoldBegin(); });
  upListener_ =
      dispatcher->onPointerUp.AddListener([this](const engine::PointerEvent&) { OnHoldEnd(); });
}

// The dispatcher may outlive this button; it must not call into a destroyed one.
void HoldButton::OnDestroyed() {
  if (auto* dispatcher = sceneObject().GetComponent<engine::PointerEventDispatcher>()) {
    dispatcher->onPointerDown.RemoveListener(downListener_);
    dispatcher->onPointerUp.RemoveListener(upListener_);
  }
}

void HoldButton::OnHoldBegin() {
  if (!interactable()) return;
  holdRoutine_ = StartRoutine(HoldEnum());
  buttonValues.Down();
}

void HoldButton::OnHoldEnd() {
  // The handle is empty until a first hold has begun, so a release before that changes nothing.
  if (holdRoutine_.IsEmpty()) return;
  StopRoutine(holdRoutine_);
  buttonValues.Up();
}

engine::Routine HoldButton::HoldEnum() {
  OnClick();
  co_await engine::WaitSeconds{kFirstRepeatDelay};
  // Held for 0.5 s, the button clicks at about 0, 0.25, 0.35 and 0.45 s.
  while (engine::Input().pointerHeld() && interactable()) {
    OnClick();
    co_await engine::WaitSeconds{kRepeatInterval};
  }
}
