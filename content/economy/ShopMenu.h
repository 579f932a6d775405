#pragma once
// The between-runs menu on the start screen: opens the stats panel and the cards screen, and
// closes whatever lies on top with Escape or the gamepad's B (the card detail panel first, then
// a slot choice, then the bought-cards panel, then the screen under them, then the start
// screen's key focus). Shows a badge on the cards button while an owned card could go into a
// free slot. While a menu holds the keys and the pad, they steer no one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "presentation/PanelKeys.h"

namespace content {

class ShopMenu : public engine::Component {
 public:
  static engine::Ref<ShopMenu> instance;

  engine::Ref<engine::SceneObject> menu;
  engine::Ref<engine::SceneObject> statsPanel;
  engine::Ref<engine::SceneObject> cardsScreen;
  engine::Ref<engine::SceneObject> reminderBadge;
  // The start screen's keys (the menu row, Tab / Y away) and the line that names them.
  engine::Ref<PanelKeys> startKeys;
  engine::Ref<engine::TextLabel> keysHint;
  engine::Ref<PanelKeys> cardsKeys;

  static constexpr const char* kRowHint = "Tab / Y: shop";
  static constexpr const char* kRowFocusedHint = "Enter / A: choose   Tab / Y: back to play";

  void OpenStats();
  void OpenCards();
  void CloseStats();
  void CloseCards();
  // Closes the topmost open thing; false when nothing was open.
  bool Back();
  bool AnyOpen() const;

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void LetKeysSteer(bool steer) const;
  void FollowEquipping();

  bool wasEquipping_ = false;
};

}  // namespace content
