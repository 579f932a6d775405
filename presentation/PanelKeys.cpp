/*
 * Enabled panels stand in one shared list, and the last one whose `answers` agrees takes the keys.
 * On its frame update a panel rebuilds its row of active controls, clamps the focus into it and
 * places the outline; then the answering panel reads input in a fixed order: focus toggle,
 * movement, number keys, confirm. A frame number shared by the panels records the last toggle,
 * press or confirm, so another panel updated later in that frame stays quiet. The focus is an
 * index into the filtered row, so it has meaning only against a fresh Buttons() result.
 */
#include "presentation/PanelKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UserInterface.h"
#include "presentation/PressGuard.h"

bool PanelKeys::spaceConfirms = true;
long long PanelKeys::actedFrame_ = -1;

namespace {

constexpr glm::vec4 kFrameColour{1.0f, 0.84f, 0.25f, 1.0f};
constexpr float kFrameMargin = 14.0f;
constexpr float kFrameLine = 5.0f;
// A sideways step counts this much more than a step the way the arrow points, so Down picks
// the button below rather than one far off to the side.
constexpr float kSidewaysWeight = 2.5f;
// A stick push counts past the first, and the next one only once the stick is back inside
// the second.
constexpr float kStickPush = 0.6f;
constexpr float kStickRest = 0.3f;

// Shown panels in the order they were shown; the last one answers.
std::vector<PanelKeys*>& Shown() {
  // The list does not own its panels; OnDisabled and OnDestroyed take a panel out, so no pointer
  // outlives its panel.
  static std::vector<PanelKeys*> shown;
  return shown;
}

bool KeyDown(engine::Key key) {
  return engine::Input().GetKeyDown(key);
}

bool PadDown(engine::GamepadButton button) {
  return engine::Input().GetGamepadButtonDown(button);
}

glm::vec2 ScreenCentre(engine::SceneObject& object) {
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even of a turned
  // rectangle.
  const auto corners = engine::RectOf(object).ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

// The arrow pressed this frame as steps along the panel's right and up, or zero.
glm::ivec2 ArrowDown() {
  // Opposite directions in the same frame cancel: Left and Right together give x = -1 + 1 = 0.
  glm::ivec2 step{0};
  if (KeyDown(engine::Key::Left) || PadDown(engine::GamepadButton::DPadLeft)) step.x -= 1;
  if (KeyDown(engine::Key::Right) || PadDown(engine::GamepadButton::DPadRight)) step.x += 1;
  if (KeyDown(engine::Key::Up) || PadDown(engine::GamepadButton::DPadUp)) step.y += 1;
  if (KeyDown(engine::Key::Down) || PadDown(engine::GamepadButton::DPadDown)) step.y -= 1;
  return step;
}

}  // namespace

engine::SceneObject* PanelTarget::object() const {
  if (button) return &button->sceneObject();
  if (hold) return &hold->sceneObject();
  return nullptr;
}

bool PanelTarget::interactable() const {
  if (button) return button->IsInteractable();
  return hold && hold->interactable();
}

void PanelTarget::Press() const {
  // The click handlers are called directly here, so a disabled control has to be refused before
  // that.
  if (!interactable()) return;
  if (button) {
    button->onClick.Invoke();
  } else if (hold) {
    hold->OnClick();
  }
}

bool PanelKeys::ConfirmPressedThisFrame() {
  return KeyDown(engine::Key::Enter) || (spaceConfirms && KeyDown(engine::Key::Space)) ||
         PadDown(engine::GamepadButton::A);
}

bool PanelKeys::FocusKeyPressedThisFrame() {
  return KeyDown(engine::Key::Tab) || PadDown(engine::GamepadButton::Y);
}

PanelKeys* PanelKeys::Top() {
  auto& shown = Shown();
  // A panel that declines keys is passed over but keeps its place, so it answers again as soon as
  // `answers` returns true.
  for (auto panel = shown.rbegin(); panel != shown.rend(); ++panel) {
    if (!(*panel)->answers || (*panel)->answers()) return *panel;
  }
  return nullptr;
}

bool PanelKeys::HoldsDirections() {
  PanelKeys* top = Top();
  return top && top->ShowsFocus() && !top->Buttons().empty();
}

// Gives the controls that can be focused now, as a copy. Hidden ones are left out, so the same
// control can have another index once a neighbour is shown or hidden. The gathered list is
// refreshed only when it is empty or holds a dead entry, or after the panel is enabled again; a
// button merely added beside living ones is not seen until then.
const std::vector<PanelTarget> PanelKeys::Buttons() {
  std::vector<PanelTarget> usable;
  const bool own = !buttons.empty();
  if (!own && !gatherButtons) return usable;
  if (!own) {
    const bool stale = gathered_.empty() || std::any_of(gathered_.begin(), gathered_.end(),
                                                        [](const auto& b) { return !b.alive(); });
    if (stale) {
      gathered_.clear();
      for (engine::Button* button : sceneObject().GetComponentsInChildren<engine::Button>()) {
        // A button about to be destroyed still exists this frame, and gathering it would only make
        // the list stale again.
        if (!button->sceneObject().IsDestroyPending()) gathered_.emplace_back(button);
      }
    }
  }
  for (const auto& target : own ? buttons : gathered_) {
    engine::SceneObject* object = target.object();
    if (object && object->activeInHierarchy()) usable.push_back(target);
  }
  return usable;
}

void PanelKeys::FocusOn(const engine::SceneObject* object) {
  const std::vector<PanelTarget> row = Buttons();
  for (size_t i = 0; i < row.size(); ++i) {
    if (row[i].object() == object) Focus(static_cast<int>(i));
  }
}

void PanelKeys::OnEnabled() {
  auto& shown = Shown();
  // Erasing first keeps one entry per panel and moves a panel shown again to the end, where it
  // answers first.
  std::erase(shown, this);
  shown.push_back(this);
  gathered_.clear();
  // Only the lower bound is settled here, since the row may not be filled yet; OnFrame clamps the
  // upper one.
  focused_ = std::max(defaultButton, 0);
  rowFocused_ = false;
  stickPushed_ = true;  // a stick held as the panel opens has to come back first
  shownFrame_ = engine::Time().frameCount();
}

void PanelKeys::OnDisabled() {
  std::erase(Shown(), this);
  rowFocused_ = false;
}

void PanelKeys::OnDestroyed() {
  std::erase(Shown(), this);
  // The scene is going, and the next one counts its frames afresh.
  actedFrame_ = -1;
}

bool PanelKeys::AcceptsPresses() const {
  const auto* guard = sceneObject().GetComponent<PressGuard>();
  return !guard || guard->acceptsPresses();
}

void PanelKeys::OnFrame() {
  const std::vector<PanelTarget> row = Buttons();
  const int count = static_cast<int>(row.size());
  if (count > 0) focused_ = std::clamp(focused_, 0, count - 1);
  // This has to come before the early return below, because a panel that no longer answers must
  // still hide its outline.
  PlaceFrame();
  const long long now = engine::Time().frameCount();
  if (Top() != this || now == shownFrame_ || now == actedFrame_) return;
  if (focusOnRequest && count > 0 && FocusKeyPressedThisFrame()) {
    rowFocused_ = !rowFocused_;
    stickPushed_ = true;
    actedFrame_ = now;
    return PlaceFrame();
  }
  if (count > 0 && ShowsFocus()) MoveFocus(row);
  // Moving the focus is allowed while the guard is waiting; only number keys and confirming are
  // held back.
  if (!AcceptsPresses()) return;
  if (numberKeys) {
    // The key is found by counting up from Digit1, so the digit keys must be consecutive in
    // engine::Key.
    for (int i = 0; i < std::min(count, 9); ++i) {
      if (KeyDown(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + i))) {
        Focus(i);
        return Press(i);
      }
    }
  }
  if (!ConfirmPressedThisFrame()) return;
  if (count > 0 && ShowsFocus()) {
    Press(focused_);
  } else if (onConfirm) {
    // The frame is marked as used before the callback runs, so a panel the callback brings up
    // cannot act on the same key press.
    actedFrame_ = now;
    onConfirm();
  }
}

glm::ivec2 PanelKeys::StepAsked() {
  const glm::ivec2 arrows = ArrowDown();
  if (!stickMoves) return arrows;
  const glm::vec2 stick = engine::Input().gamepadLeftStick();
  const float reach = std::max(std::abs(stick.x), std::abs(stick.y));
  // The two thresholds keep a wavering stick from stepping repeatedly: 0.7 gives one step, falling
  // to 0.4 and rising again gives none, and only a reach under 0.3 allows the next.
  if (reach < kStickRest) stickPushed_ = false;
  if (arrows != glm::ivec2(0) || stickPushed_ || reach < kStickPush) return arrows;
  stickPushed_ = true;
  return std::abs(stick.x) >= std::abs(stick.y) ? glm::ivec2(stick.x > 0 ? 1 : -1, 0)
                                                : glm::ivec2(0, stick.y > 0 ? 1 : -1);
}

void PanelKeys::MoveFocus(const std::vector<PanelTarget>& row) {
  const glm::ivec2 step = StepAsked();
  if (step == glm::ivec2(0)) return;
  const int count = static_cast<int>(row.size());
  if (!spatial) {
    // Left and Up go back, Right and Down go forward, with wrapping: in a row of 4, going back
    // from 0 gives (0 + 3) % 4 = 3. Left with Down sets both flags, and the two moves cancel.
    const bool back = step.x < 0 || step.y > 0;
    const bool forward = step.x > 0 || step.y < 0;
    if (back) Focus((focused_ + count - 1) % count);
    if (forward) Focus((focused_ + 1) % count);
    return;
  }
  // The panel's own axes on screen, so the screen's handedness does not matter.
  const auto corners = engine::RectOf(sceneObject()).ScreenCorners();
  const glm::vec2 right = corners[3] - corners[0];
  const glm::vec2 up = corners[1] - corners[0];
  // A panel scaled to nothing has no axes, and normalising a zero vector would give NaN.
  if (glm::length(right) <= 0.0f || glm::length(up) <= 0.0f) return;
  const glm::vec2 want = glm::normalize(static_cast<float>(step.x) * glm::normalize(right) +
                                        static_cast<float>(step.y) * glm::normalize(up));
  const glm::vec2 from = ScreenCentre(*row[static_cast<size_t>(focused_)].object());
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    if (i == focused_) continue;
    const glm::vec2 offset = ScreenCentre(*row[static_cast<size_t>(i)].object()) - from;
    const float along = glm::dot(offset, want);
    // Controls behind, level with or barely ahead of the focused one are no candidates; when none
    // is left the focus stays put, as this mode does not wrap.
    if (along <= 1.0f) continue;
    const float sideways = std::abs(want.x * offset.y - want.y * offset.x);
    // The lowest score wins. For Down, a button 100 below scores 100, while one 60 below and 40
    // aside scores 60 + 2.5 * 40 = 160, so the straight one is chosen although the other is
    // nearer. On a tie the earlier in the row stays.
    const float score = along + kSidewaysWeight * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (best >= 0) Focus(best);
}

void PanelKeys::Focus(int index) {
  focused_ = index;
  PlaceFrame();
}

void PanelKeys::Press(int index) {
  // The row is a local copy, so a click handler may change or rebuild the panel's lists while it
  // runs.
  const std::vector<PanelTarget> row = Buttons();
  if (index < 0 || index >= static_cast<int>(row.size())) return;
  actedFrame_ = engine::Time().frameCount();
  row[static_cast<size_t>(index)].Press();
}

void PanelKeys::PlaceFrame() {
  const std::vector<PanelTarget> row = Buttons();
  // Only the panel that answers shows where its focus is.
  engine::SceneObject* target =
      ShowsFocus() && Top() == this && focused_ < static_cast<int>(row.size())
          ? row[static_cast<size_t>(focused_)].object()
          : nullptr;
  // The outline is made only once there is something to frame, and again if the earlier one has
  // been destroyed.
  if (!frame_ && target) {
    // Two outlines one inside the other: a line thick enough to find on a busy screen.
    engine::RectTransform& frame = engine::CreateUiElement("Focus Frame", &target->transform());
    engine::RectTransform& inner = engine::CreateUiElement("Focus Frame Inner", &frame.transform());
    inner.Stretch(glm::vec4(kFrameLine));
    for (engine::RectTransform* line : {&frame, &inner}) {
      auto& image = line->sceneObject().AddComponent<engine::Image>();
      image.sprite =
          engine::UserInterface().resources().BuiltinSprite(engine::SpriteShape::RoundedFrame);
      image.type = engine::ImageType::Sliced;
      image.color = kFrameColour;
      // The outline lies over the button, so it must let pointer presses through.
      image.raycastTarget = false;
    }
    frame_ = &frame.sceneObject();
  }
  if (!frame_) return;
  frame_->SetActive(target != nullptr);
  if (!target) return;
  // Done only when the focus changes target, so a list the player scrolls by hand afterwards is
  // not pulled back every frame.
  if (framed_.get() != target) {
    frame_->transform().SetParent(&target->transform(), false);
    engine::RectOf(*frame_).Stretch(glm::vec4(-kFrameMargin));
    framed_ = target;
    KeepInView(*target);
  }
  // On top of the button's own parts, breathing a little so the eye finds it.
  frame_->transform().SetSiblingIndex(target->transform().childCount() - 1);
  // The alpha swings between 0.5 and 1.0, and on unscaled time it keeps moving while the game is
  // paused.
  const float pulse =
      0.75f + 0.25f * std::sin(static_cast<float>(engine::Time().unscaledTime()) * 5.0f);
  for (engine::Image* line : frame_->GetComponentsInChildren<engine::Image>())
    line->color.a = pulse;
}

// A focused control inside a scrolling list is scrolled into sight, frame included.
void PanelKeys::KeepInView(engine::SceneObject& target) const {
  engine::ScrollView* scroll = target.GetComponentInParent<engine::ScrollView>();
  if (!scroll || !scroll->content || !scroll->vertical) return;
  engine::RectTransform& viewport = engine::RectOf(scroll->sceneObject());
  const auto corners = engine::RectOf(target).ScreenCorners();
  float top = std::numeric_limits<float>::lowest();
  float bottom = std::numeric_limits<float>::max();
  for (const glm::vec2& corner : corners) {
    const auto local = viewport.ScreenToLocal(corner);
    if (!local) return;
    top = std::max(top, local->y + kFrameMargin);
    bottom = std::min(bottom, local->y - kFrameMargin);
  }
  const engine::UiRect view = viewport.rect();
  float shift = 0.0f;
  // With a view from -200 to 200, a top edge at 244 (margin included) gives a shift of -44, moving
  // the content down. For a control taller than the view the second test overrides the first, so
  // its bottom edge is the one brought in.
  if (top > view.max.y) shift = view.max.y - top;
  if (bottom < view.min.y) shift = view.min.y - bottom;
  if (shift == 0.0f) return;
  // Leftover scrolling motion could otherwise carry the control out of sight again.
  scroll->StopMovement();
  engine::RectTransform& content = *scroll->content;
  content.SetAnchoredPosition(content.anchoredPosition() + glm::vec2(0.0f, shift));
}
