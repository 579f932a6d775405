#pragma once
// Keyboard and gamepad play of a panel, so the game needs no mouse: the panel's buttons form a
// row (in reading order), one of them is focused and framed by a gold outline, starting with
// the default one; Left/Up and Right/Down (arrow keys or the d-pad) move the focus, Enter,
// Space or the gamepad's A press the focused button, and with `numberKeys` 1..9 press the
// n-th at once (offer cards). A panel without buttons runs `onConfirm` instead (tap to start).
//
// Only the topmost shown panel (the one shown last) answers, so a key never does two things;
// nor does a panel in the frame it was shown, so the press that opened it does not land on it.
// A PressGuard on the same object holds the keys back for the same moment as the pointer.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "presentation/HoldButton.h"

// One control the focus can rest on: a button, or a hold button (one buy per key press).
struct PanelTarget {
  PanelTarget(engine::Button* button) : button(button) {}  // NOLINT: a row reads as a list
  PanelTarget(HoldButton* hold) : hold(hold) {}            // NOLINT
  engine::Ref<engine::Button> button;
  engine::Ref<HoldButton> hold;

  bool alive() const { return button || hold; }
  engine::SceneObject* object() const;
  bool interactable() const;
  void Press() const;
};

class PanelKeys : public engine::Component {
 public:
  // In reading order. Left empty, every button under this object is used, gathered anew
  // whenever one has gone (cards made after the panel opened).
  std::vector<PanelTarget> buttons;
  int defaultButton = 0;
  bool numberKeys = false;
  // Off for a panel whose keys only confirm (tap to start): the menu buttons laid on it stay
  // for the pointer, and the arrows keep steering the player instead of moving a focus.
  bool gatherButtons = true;
  // The row takes the focus only when Tab or the gamepad's Y asks for it and gives it back the
  // same way (or through Leave()); until then the arrows are left alone and confirming runs
  // `onConfirm`, so a start screen keeps starting with Enter and its menu is one key away.
  bool focusOnRequest = false;
  // The arrows move to the nearest button on screen in their direction instead of along the
  // row: for grids and screens laid out in two dimensions.
  bool spatial = false;
  // A push of the gamepad's left stick moves the focus one step too (for screens where the
  // stick steers nothing).
  bool stickMoves = false;
  std::function<void()> onConfirm;
  // Empty, or whether the panel takes keys now: one playing its closing animation leaves them
  // to the panel under it.
  std::function<bool()> answers;

  // Whether Space confirms; off while Space is a developer key (--developer-keys).
  static bool spaceConfirms;
  // Enter, Space (see above) or the gamepad's A went down this frame.
  static bool ConfirmPressedThisFrame();
  // Tab or the gamepad's Y went down this frame.
  static bool FocusKeyPressedThisFrame();
  // The panel that answers keys now, or null.
  static PanelKeys* Top();
  // Whether the topmost panel has a focus the arrows and the d-pad move now.
  static bool HoldsDirections();

  int focused() const { return focused_; }
  // With `focusOnRequest`: whether the row has the focus now.
  bool rowFocused() const { return rowFocused_; }
  void Leave() { rowFocused_ = false; }
  // Moves the focus onto `object`'s control when the row holds it.
  void FocusOn(const engine::SceneObject* object);
  const std::vector<PanelTarget> Buttons();
  // The focus frame, made on the first showing.
  engine::SceneObject* frame() const { return frame_.get(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  bool ShowsFocus() const { return !focusOnRequest || rowFocused_; }
  // The step an arrow, the d-pad or (with `stickMoves`) a fresh push of the stick asks for.
  glm::ivec2 StepAsked();
  void MoveFocus(const std::vector<PanelTarget>& row);
  void Focus(int index);
  void Press(int index);
  bool AcceptsPresses() const;
  void PlaceFrame();
  void KeepInView(engine::SceneObject& target) const;

  int focused_ = 0;
  bool rowFocused_ = false;
  bool stickPushed_ = false;
  long long shownFrame_ = -1;
  // The frame some panel last acted on a key in: one press, one action, whichever panel's turn
  // comes first in the frame.
  static long long actedFrame_;
  engine::Ref<engine::SceneObject> frame_;
  engine::Ref<engine::SceneObject> framed_;
  std::vector<PanelTarget> gathered_;
};
