/*
 * Maps canvas units onto the screen and keeps the canvas's rectangle and transform fitted to it.
 * size divides the screen by scaleFactor, while placement and UpdatePlacement scale by it around
 * the screen centre, so all three agree. Enabling registers the canvas with the interface service
 * and fits it at once; disabling takes it out again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UserInterface.h"

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // Guards the divisions and logarithms below against an empty screen or reference.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float widthDoublings = std::log2(screen.x / reference.x);
  const float heightDoublings = std::log2(screen.y / reference.y);
  const float blend = std::clamp(match, 0.0f, 1.0f);
  // With a 1080x1920 reference, a 2160x1920 screen is 1 doubling wide and 0 high; match 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(widthDoublings + (heightDoublings - widthDoublings) * blend);
}

float Canvas::scaleFactor() const {
  const glm::vec2 screen(UserInterface().screenSize());
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  }
  return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
  // A 540x1200 screen at scale 0.5 measures 1080x2400 units.
  return glm::vec2(UserInterface().screenSize()) / scaleFactor();
}

RectTransform& Canvas::rectTransform() {
  return RectOf(sceneObject());
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself.
  for (const Transform* up = transform().parent(); up; up = up->parent()) {
    if (up->sceneObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

Affine2D Canvas::placement() const {
  const glm::vec2 screen(UserInterface().screenSize());
  const float scale = scaleFactor();
  return Affine2D::Translation(screen * 0.5f) * Affine2D::Scale(glm::vec2(scale));
}

void Canvas::UpdatePlacement() {
  RectTransform& rect = rectTransform();
  rect.placedByCanvas_ = isRootCanvas();
  // A nested canvas keeps its own anchors, size and transform.
  if (!rect.placedByCanvas_) return;
  rect.anchorMin_ = rect.anchorMax_ = glm::vec2(0.0f);
  rect.pivot_ = glm::vec2(0.5f);
  rect.anchoredPosition_ = glm::vec2(0.0f);
  rect.sizeDelta_ = size();
  const glm::vec3 centre(glm::vec2(UserInterface().screenSize()) * 0.5f, 0.0f);
  const glm::vec3 scale(scaleFactor());
  if (transform().localPosition() != centre) transform().SetLocalPosition(centre);
  if (transform().localScale() != scale) transform().SetLocalScale(scale);
  if (transform().localRotation() != glm::quat(1, 0, 0, 0)) {
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

void Canvas::OnCreated() {
  RectOf(sceneObject());
}

void Canvas::OnEnabled() {
  UserInterface().Register(*this);
  UpdatePlacement();
}

void Canvas::OnFrame() {
  UserInterface().RouteFrameEvents();
}

void Canvas::OnDisabled() {
  // The service may already be gone when a canvas is disabled, so it is looked up and checked.
  if (auto* service = Engine::Current().FindService<UserInterfaceService>()) {
    service->Unregister(*this);
  }
}

}  // namespace engine
