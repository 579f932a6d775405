/*
 * Runs the between-runs menu from one per-frame pass. While an InGameUI exists and its level has
 * not started, OnFrame handles the close keys, follows a slot choice, decides who gets the keys,
 * and refreshes the hint and the badge; in all other cases it closes both screens and hands the
 * keys back to steering. The open and close methods switch scene objects on and off and keep the
 * cards handler in step. Little state is held here: what is open is read from the objects
 * themselves.
 */
#include "content/economy/ShopMenu.h"

#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "engine/input/InputService.h"
#include "engine/input/Joystick.h"
#include "player/MovementHandler.h"
#include "presentation/InfoPanel.h"
#include "stage/InGameUI.h"

namespace content {

engine::Ref<ShopMenu> ShopMenu::instance;

namespace {

bool Shown(const engine::Ref<engine::SceneObject>& object) {
  return object && object->activeSelf();
}

}  // namespace

void ShopMenu::OnCreated() {
  instance = this;
}

// Clears the shared pointer only if it still names this menu, so a menu created before this one
// goes keeps its registration.
void ShopMenu::OnDestroyed() {
  if (instance.get() == this) instance = nullptr;
}

void ShopMenu::OpenStats() {
  if (statsPanel) statsPanel->SetActive(true);
}

void ShopMenu::OpenCards() {
  if (!cardsScreen) return;
  cardsScreen->SetActive(true);
  if (auto* cards = Tarn::Cards::CardsHandler::GetInstance()) {
    cards->UpdateUI();
    if (cards->IsRemindable()) cards->TriggerSlotRemind();
  }
}

void ShopMenu::CloseStats() {
  if (statsPanel) statsPanel->SetActive(false);
}

void ShopMenu::CloseCards() {
  if (auto* cards = Tarn::Cards::CardsHandler::GetInstance()) {
    // Leaving mid-purchase or mid-choice must not leave either waiting on a hidden screen.
    if (Tarn::Cards::CardsHandler::IsEquipping) cards->InterruptEquipping();
    cards->CloseBoughtCardPanel();
  }
  if (auto* detail = Tarn::Cards::CardPanel::GetInstance(); detail && detail->IsActive()) {
    detail->Close();
  }
  if (cardsScreen) cardsScreen->SetActive(false);
}

bool ShopMenu::AnyOpen() const {
  return Shown(statsPanel) || Shown(cardsScreen);
}

// Closes one layer per call and stops there, so each press peels off a single thing. The info
// panel is tested before the others. The order matters: testing the cards screen earlier would
// close the detail panel, slot choice and purchase together with it.
bool ShopMenu::Back() {
  if (InfoPanel* info = InfoPanel::GetInstance(); info && Shown(info->panel)) {
    info->panel->SetActive(false);
    return true;
  }
  if (auto* detail = Tarn::Cards::CardPanel::GetInstance(); detail && detail->IsActive()) {
    detail->Close();
    return true;
  }
  if (auto* cards = Tarn::Cards::CardsHandler::GetInstance()) {
    if (Tarn::Cards::CardsHandler::IsEquipping) {
      cards->InterruptEquipping();
      return true;
    }
    if (cards->boughtCardPanelActive) {
      cards->CloseBoughtCardPanel();
      return true;
    }
  }
  if (Shown(cardsScreen)) {
    CloseCards();
    return true;
  }
  if (Shown(statsPanel)) {
    CloseStats();
    return true;
  }
  return false;
}

// Does nothing without a movement handler or a joystick, and writes the flag only when it differs.
void ShopMenu::LetKeysSteer(bool steer) const {
  const MovementHandler* movement = MovementHandler::instance;
  engine::Joystick* joystick = movement ? movement->joystick.get() : nullptr;
  if (joystick && joystick->readsKeysAndPad != steer) joystick->readsKeysAndPad = steer;
}

// Choosing a slot by keys starts on a free one, not wherever the focus was.
void ShopMenu::FollowEquipping() {
  const bool equipping = Tarn::Cards::CardsHandler::IsEquipping;
  // Acts only on the frame a choice begins, so the player can move the focus freely afterwards.
  if (equipping && !wasEquipping_ && cardsKeys) {
    if (auto* cards = Tarn::Cards::CardsHandler::GetInstance()) {
      for (const auto& slot : cards->equipSlots) {
        // Takes the first slot that is unlocked, empty and has an icon; the focus goes to the
        // icon's parent. With no such slot the focus stays where it was.
        if (slot.IsLocked() || !slot.IsEmpty() || !slot.icon) continue;
        if (engine::Transform* rect = slot.icon->transform().parent()) {
          cardsKeys->FocusOn(&rect->sceneObject());
        }
        break;
      }
    }
  }
  wasEquipping_ = equipping;
}

void ShopMenu::OnFrame() {
  const InGameUI* stage = InGameUI::instance;
  const bool beforeStart = stage && !stage->levelStarted;
  // A missing stage counts as started, so the screens close then too.
  if (!beforeStart) {
    if (AnyOpen()) {
      CloseStats();
      CloseCards();
    }
    LetKeysSteer(true);
    return;
  }
  auto& input = engine::Input();
  if (input.GetKeyDown(engine::Key::Escape) ||
      input.GetGamepadButtonDown(engine::GamepadButton::B)) {
    // The key focus on the menu row is given up only when there was nothing to close.
    if (!Back() && startKeys) startKeys->Leave();
  }
  FollowEquipping();
  // Worked out after Back, so a screen closed in this frame no longer counts as open here.
  LetKeysSteer(!AnyOpen() && !PanelKeys::HoldsDirections());
  if (keysHint && startKeys) {
    const char* hint = startKeys->rowFocused() ? kRowFocusedHint : kRowHint;
    if (keysHint->text != hint) keysHint->text = hint;
  }
  if (reminderBadge) {
    const auto* cards = Tarn::Cards::CardsHandler::GetInstance();
    const bool remind = cards && cards->IsRemindable();
    if (reminderBadge->activeSelf() != remind) reminderBadge->SetActive(remind);
  }
}

}  // namespace content
