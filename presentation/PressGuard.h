#pragma once
// Keeps a freshly shown panel from taking a press meant for what was there before: for its
// first kSeconds of real time a transparent shield over the whole panel catches every press,
// so a quick second tap (on the last panel's button, or to continue) never presses a button
// that has just appeared under the finger. Put it on the panel's root; the shield is made on
// the first showing, as the panel's last child (drawn and hit above everything else in it).
// Keys and gamepad buttons read `acceptsPresses()` for the same wait.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PressGuard : public engine::Component {
 public:
  static constexpr float kSeconds = 0.35f;

  bool acceptsPresses() const;

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void MakeShield();

  engine::Ref<engine::SceneObject> shield_;
  double shownAt_ = 0;
};
