/*
 * Enabling the panel stamps the unscaled time and raises the shield, and the first frame update
 * after the wait lowers it, so one shield serves every later showing.
 */
#include "presentation/PressGuard.h"

#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

bool PressGuard::acceptsPresses() const {
  return engine::Time().unscaledTime() - shownAt_ >= kSeconds;
}

void PressGuard::OnEnabled() {
  shownAt_ = engine::Time().unscaledTime();
  if (!shield_) MakeShield();
  if (!shield_) return;
  // Children added since the last showing would otherwise lie above the shield.
  shield_->transform().SetSiblingIndex(transform().childCount() - 1);
  shield_->SetActive(true);
}

void PressGuard::OnFrame() {
  if (shield_ && shield_->activeSelf() && acceptsPresses()) shield_->SetActive(false);
}

void PressGuard::MakeShield() {
  engine::RectTransform& shield = engine::CreateUiElement("Press Shield", &transform());
  shield.Stretch();
  auto& image = shield.sceneObject().AddComponent<engine::Image>();
  image.color = glm::vec4(0.0f);
  shield_ = &shield.sceneObject();
}
