#include "presentation/PanelKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"
#include "presentation/PressGuard.h"

bool PanelKeys::spaceConfirms = true;

namespace {

constexpr glm::vec4 kFrameColour{1.0f, 0.84f, 0.25f, 1.0f};
constexpr float kFrameMargin = 14.0f;

// Shown panels in the order they were shown; the last one answers.
std::vector<PanelKeys*>& Shown() {
  static std::vector<PanelKeys*> shown;
  return shown;
}

bool KeyDown(engine::Key key) {
  return engine::Input().GetKeyDown(key);
}

bool PadDown(engine::GamepadButton button) {
  return engine::Input().GetGamepadButtonDown(button);
}

}  // namespace

bool PanelKeys::ConfirmPressedThisFrame() {
  return KeyDown(engine::Key::Enter) || (spaceConfirms && KeyDown(engine::Key::Space)) ||
         PadDown(engine::GamepadButton::A);
}

PanelKeys* PanelKeys::Top() {
  auto& shown = Shown();
  return shown.empty() ? nullptr : shown.back();
}

const std::vector<engine::Button*> PanelKeys::Buttons() {
  std::vector<engine::Button*> usable;
  const bool own = !buttons.empty();
  if (!own && !gatherButtons) return usable;
  if (!own) {
    const bool stale = gathered_.empty() || std::any_of(gathered_.begin(), gathered_.end(),
                                                        [](const auto& b) { return !b; });
    if (stale) {
      gathered_.clear();
      for (engine::Button* button : sceneObject().GetComponentsInChildren<engine::Button>()) {
        if (!button->sceneObject().IsDestroyPending()) gathered_.emplace_back(button);
      }
    }
  }
  for (const auto& button : own ? buttons : gathered_) {
    if (button && button->sceneObject().activeInHierarchy()) usable.push_back(button.get());
  }
  return usable;
}

void PanelKeys::OnEnabled() {
  auto& shown = Shown();
  std::erase(shown, this);
  shown.push_back(this);
  gathered_.clear();
  focused_ = std::max(defaultButton, 0);
}

void PanelKeys::OnDisabled() {
  std::erase(Shown(), this);
}

void PanelKeys::OnDestroyed() {
  std::erase(Shown(), this);
}

bool PanelKeys::AcceptsPresses() const {
  const auto* guard = sceneObject().GetComponent<PressGuard>();
  return !guard || guard->acceptsPresses();
}

void PanelKeys::OnFrame() {
  const std::vector<engine::Button*> row = Buttons();
  const int count = static_cast<int>(row.size());
  if (count > 0) focused_ = std::clamp(focused_, 0, count - 1);
  PlaceFrame();
  if (Top() != this) return;
  if (count > 0) {
    const bool back = KeyDown(engine::Key::Left) || KeyDown(engine::Key::Up) ||
                      PadDown(engine::GamepadButton::DPadLeft) ||
                      PadDown(engine::GamepadButton::DPadUp);
    const bool forward = KeyDown(engine::Key::Right) || KeyDown(engine::Key::Down) ||
                         PadDown(engine::GamepadButton::DPadRight) ||
                         PadDown(engine::GamepadButton::DPadDown);
    if (back) Focus((focused_ + count - 1) % count);
    if (forward) Focus((focused_ + 1) % count);
  }
  if (!AcceptsPresses()) return;
  if (numberKeys) {
    for (int i = 0; i < std::min(count, 9); ++i) {
      if (KeyDown(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + i))) {
        Focus(i);
        return Press(i);
      }
    }
  }
  if (!ConfirmPressedThisFrame()) return;
  if (count > 0) {
    Press(focused_);
  } else if (onConfirm) {
    onConfirm();
  }
}

void PanelKeys::Focus(int index) {
  focused_ = index;
  PlaceFrame();
}

void PanelKeys::Press(int index) {
  const std::vector<engine::Button*> row = Buttons();
  if (index < 0 || index >= static_cast<int>(row.size())) return;
  engine::Button* button = row[static_cast<size_t>(index)];
  if (button->IsInteractable()) button->onClick.Invoke();
}

void PanelKeys::PlaceFrame() {
  const std::vector<engine::Button*> row = Buttons();
  engine::Button* target =
      focused_ < static_cast<int>(row.size()) ? row[static_cast<size_t>(focused_)] : nullptr;
  if (!frame_ && target) {
    engine::RectTransform& frame = engine::CreateUiElement("Focus Frame", &target->transform());
    auto& image = frame.sceneObject().AddComponent<engine::Image>();
    image.sprite =
        engine::UserInterface().resources().BuiltinSprite(engine::SpriteShape::RoundedFrame);
    image.type = engine::ImageType::Sliced;
    image.color = kFrameColour;
    image.raycastTarget = false;
    frame_ = &frame.sceneObject();
  }
  if (!frame_) return;
  frame_->SetActive(target != nullptr);
  if (!target) return;
  if (framed_.get() != target) {
    frame_->transform().SetParent(&target->transform(), false);
    engine::RectOf(*frame_).Stretch(glm::vec4(-kFrameMargin));
    framed_ = target;
  }
  // On top of the button's own parts, breathing a little so the eye finds it.
  frame_->transform().SetSiblingIndex(target->transform().childCount() - 1);
  const float pulse =
      0.75f + 0.25f * std::sin(static_cast<float>(engine::Time().unscaledTime()) * 5.0f);
  frame_->GetComponent<engine::Image>()->color.a = pulse;
}
