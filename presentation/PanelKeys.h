#pragma once
// Keyboard and gamepad play of a panel, so the game needs no mouse: the panel's buttons form a
// row (in reading order), one of them is focused and framed by a gold outline, starting with
// the default one; Left/Up and Right/Down (arrow keys or the d-pad) move the focus, Enter,
// Space or the gamepad's A press the focused button, and with `numberKeys` 1..9 press the
// n-th at once (offer cards). A panel without buttons runs `onConfirm` instead (tap to start).
//
// Only the topmost shown panel (the one shown last) answers, so a key never does two things.
// A PressGuard on the same object holds the keys back for the same moment as the pointer.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class PanelKeys : public engine::Component {
 public:
  // In reading order. Left empty, every button under this object is used, gathered anew
  // whenever one has gone (cards made after the panel opened).
  std::vector<engine::Ref<engine::Button>> buttons;
  int defaultButton = 0;
  bool numberKeys = false;
  // Off for a panel whose keys only confirm (tap to start): the menu buttons laid on it stay
  // for the pointer, and the arrows keep steering the player instead of moving a focus.
  bool gatherButtons = true;
  std::function<void()> onConfirm;

  // Whether Space confirms; off while Space is a developer key (--developer-keys).
  static bool spaceConfirms;
  // Enter, Space (see above) or the gamepad's A went down this frame.
  static bool ConfirmPressedThisFrame();
  // The panel that answers keys now, or null.
  static PanelKeys* Top();

  int focused() const { return focused_; }
  const std::vector<engine::Button*> Buttons();
  // The focus frame, made on the first showing.
  engine::SceneObject* frame() const { return frame_.get(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  void Focus(int index);
  void Press(int index);
  bool AcceptsPresses() const;
  void PlaceFrame();

  int focused_ = 0;
  engine::Ref<engine::SceneObject> frame_;
  engine::Ref<engine::Button> framed_;
  std::vector<engine::Ref<engine::Button>> gathered_;
};
