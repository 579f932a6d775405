/*
 * Lays out the offer's cards and animates its panel and the tap hint. Each behaviour recomputes
 * its result every frame from the current state, so cards may come and go and the panel may be
 * hidden halfway through its entrance. The two animations count unscaled time.
 */
#include "content/progression/OfferWidgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "stage/InGameUI.h"

namespace content {

void ChildStack::Arrange() {
  std::vector<engine::RectTransform*> items;
  for (engine::Transform* child : transform().children()) {
    engine::SceneObject& object = child->sceneObject();
    // Hidden children and those about to be destroyed take no space, so they leave no gap in the
    // stack.
    if (!object.activeSelf() || object.IsDestroyPending()) continue;
    if (auto* rect = object.GetComponent<engine::RectTransform>()) items.push_back(rect);
  }
  const int axis = vertical ? 1 : 0;
  float total = 0;
  for (const engine::RectTransform* item : items) total += item->sizeDelta()[axis];
  // The max keeps the unsigned count from wrapping below 0 when the list is empty. Three items of
  // 100 with spacing 10 total 320, so a centred row has its centres at -110, 0 and 110.
  total += spacing * static_cast<float>(std::max<std::size_t>(items.size(), 1) - 1);
  // Vertical stacks run top down, horizontal ones left to right, from the middle or the start.
  float cursor = alignStart ? 0.0f : -total / 2;
  glm::vec2 anchor(0.5f);
  if (alignStart) anchor = vertical ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.0f, 0.5f);
  for (engine::RectTransform* item : items) {
    const float size = item->sizeDelta()[axis];
    const float centre = cursor + size / 2;
    item->SetAnchors(anchor, anchor);
    item->SetAnchoredPosition(vertical ? glm::vec2(0.0f, -centre) : glm::vec2(centre, 0.0f));
    cursor += size + spacing;
  }
}

void OfferPanelMotion::OnEnabled() {
  hiding_ = false;
  progress_ = 0;
  // Drops a "hide" left over from before, which would otherwise close the panel on its first
  // frame.
  if (animator) animator->ResetTrigger("hide");
  Show(0);
}

void OfferPanelMotion::OnFrame() {
  if (animator && animator->ConsumeTrigger("hide")) hiding_ = true;
  const float step = engine::Time().unscaledDeltaTime();
  progress_ = hiding_ ? std::max(0.0f, progress_ - step / kOutSeconds)
                      : std::min(1.0f, progress_ + step / kInSeconds);
  Show(progress_);
}

void OfferPanelMotion::Show(float progress) {
  // Fast at first, then settling: halfway through, alpha is already 0.75 and the scale 0.975.
  const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
  if (group) {
    group->alpha = eased;
    // A panel on its way out takes no second pick.
    group->blocksRaycasts = !hiding_;
  }
  if (window) window->transform().SetLocalScale(glm::vec3(0.9f + 0.1f * eased));
}

bool ContinueHint::ShouldShow() const {
  const InGameUI* stage = InGameUI::instance;
  const bool offerOpen = offerPanel && offerPanel->activeSelf();
  return stage && stage->isGameStopped && !stage->levelFinished && !offerOpen;
}

void ContinueHint::OnFrame() {
  const bool show = ShouldShow();
  if (hint && hint->activeSelf() != show) hint->SetActive(show);
  if (!show) {
    time_ = 0;
    return;
  }
  time_ += engine::Time().unscaledDeltaTime();
  // Pulses between 1 and 0.7 every 1.2 s. Since time_ is reset while hidden, the hint starts near
  // full strength.
  if (group) group->alpha = 0.85f + 0.15f * std::cos(glm::two_pi<float>() * time_ / 1.2f);
}

}  // namespace content
