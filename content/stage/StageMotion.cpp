/*
 * Moves the small parts of the stage interface frame by frame on unscaled time. The components
 * work in their own frame hooks, while the three rigs are posed by an Animator and take their
 * orders from its flags and triggers; the delta handed to Pose goes unused. Progress such as
 * closed_ or elapsed_ is kept between frames. WorldLabelMirror needs its shared layer set before a
 * floating text starts, or that text gets no screen label.
 */
#include "content/stage/StageMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputService.h"

namespace content {
namespace {

float RealDelta() {
  return engine::Time().unscaledDeltaTime();
}

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Confetti draws its own numbers, so a celebration never shifts a seeded run's draws.
engine::RandomGenerator& ConfettiRandom() {
  static engine::RandomGenerator generator(0xc0ffee);
  return generator;
}

}  // namespace

// --- DesignSpace ---

void DesignSpace::Fit() {
  if (!canvas) return;
  const glm::vec2 available = canvas->size();
  if (available.x <= 0 || available.y <= 0) return;
  // The smaller ratio wins, and dividing by it widens the other side: a 1440 x 1920 canvas gives
  // ratios 1.33 and 1, so the scale is 1 and the element becomes 1440 x 1920 design units.
  const float scale = std::min(available.x / designSize.x, available.y / designSize.y);
  engine::RectTransform& rect = engine::RectOf(sceneObject());
  const glm::vec2 size = available / scale;
  // Unchanged most frames; writing anyway would mark the whole interface as moved.
  if (rect.sizeDelta() != size || rect.anchorMin() != glm::vec2(0.5f)) {
    rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
  }
  const glm::vec3 wanted(scale, scale, 1.0f);
  if (transform().localScale() != wanted) transform().SetLocalScale(wanted);
}

// --- ConfettiRain ---

void ConfettiRain::OnEnabled() {
  // Pieces are made on the first showing and reused later, so a changed pieceCount or colour list
  // has no effect after that; each showing scatters them afresh.
  if (pieces_.empty()) {
    for (int i = 0; i < pieceCount; ++i) {
      engine::RectTransform& rect = engine::CreateUiElement("Confetti", &transform());
      auto& image = rect.sceneObject().AddComponent<engine::Image>();
      // Confetti may lie over a panel's buttons and must not take their presses.
      image.raycastTarget = false;
      image.color =
          colors.empty() ? glm::vec4(1.0f) : colors[static_cast<size_t>(i) % colors.size()];
      pieces_.push_back({&rect});
    }
  }
  for (Piece& piece : pieces_) Scatter(piece, true);
}

void ConfettiRain::Scatter(Piece& piece, bool anywhere) {
  if (!piece.rect) return;
  engine::RandomGenerator& random = ConfettiRandom();
  const glm::vec2 area = engine::RectOf(sceneObject()).size();
  const float x = random.Range(-0.5f, 0.5f) * area.x;
  const float y = anywhere ? random.Range(0.0f, 1.1f) * area.y : area.y * 1.05f;
  piece.rect->Place({0.5f, 0.0f}, {x, y}, {random.Range(18.0f, 30.0f), random.Range(30.0f, 46.0f)});
  piece.velocity = {random.Range(-60.0f, 60.0f), -random.Range(260.0f, 420.0f)};
  piece.spin = random.Range(-240.0f, 240.0f);
  piece.flutter = random.Range(0.0f, glm::two_pi<float>());
}

void ConfettiRain::OnFrame() {
  const float dt = RealDelta();
  for (Piece& piece : pieces_) {
    if (!piece.rect) continue;
    piece.flutter += dt * 5.0f;
    const glm::vec2 drift = piece.velocity + glm::vec2(std::sin(piece.flutter) * 90.0f, 0.0f);
    const glm::vec2 position = piece.rect->anchoredPosition() + drift * dt;
    piece.rect->SetAnchoredPosition(position);
    engine::Transform& t = piece.rect->transform();
    piece.angle = std::fmod(piece.angle + piece.spin * dt, 360.0f);
    t.SetLocalEulerAngles({0.0f, 0.0f, piece.angle});
    // Turning over in the air: the paper narrows and widens.
    t.SetLocalScale({std::max(0.15f, std::abs(std::cos(piece.flutter * 0.7f))), 1.0f, 1.0f});
    // The largest piece, 30 x 46, is about 55 corner to corner, so at 60 below the edge it is out
    // of sight at any angle.
    if (position.y < -60.0f) Scatter(piece, false);
  }
}

// --- rigs ---

void TransitionRig::Pose(engine::Animator& animator, float) {
  const float target = animator.GetBool("on") ? 1.0f : 0.0f;
  const float step = RealDelta() / kSeconds;
  // Moves at a steady rate and stops at the target, so a change of "on" halfway goes on from the
  // present closure instead of jumping.
  closed_ = closed_ < target ? std::min(target, closed_ + step) : std::max(target, closed_ - step);
  if (!disc_) return;
  const engine::RectTransform* screen = disc_->parentRect();
  const glm::vec2 area = screen ? screen->size() : glm::vec2(2000.0f);
  // The disc's diameter grows to the screen's diagonal, so the corners close last.
  const float cover = glm::length(area) / std::max(disc_->size().x, 1.0f) * 1.05f;
  // For a 1080 x 1920 screen and a 200-unit disc, cover is 2203 / 200 * 1.05, about 11.6.
  const float scale = SmoothStep(closed_) * cover;
  disc_->transform().SetLocalScale({scale, scale, 1.0f});
  disc_->sceneObject().SetActive(scale > 0.001f);
}

void PopRig::Pose(engine::Animator& animator, float) {
  // elapsed_ starts at kSeconds, so nothing moves until the first trigger; a trigger during a pop
  // starts it over. The last step lands on t = 1, where the sine is zero and the scale is back to
  // 1.
  if (animator.ConsumeTrigger("pop")) elapsed_ = 0.0f;
  if (elapsed_ >= kSeconds || !target_) return;
  elapsed_ = std::min(kSeconds, elapsed_ + RealDelta());
  const float t = elapsed_ / kSeconds;
  const float scale = 1.0f + 0.28f * std::sin(t * glm::pi<float>()) * (1.0f - 0.3f * t);
  target_->transform().SetLocalScale({scale, scale, 1.0f});
}

void HandRig::Pose(engine::Animator& animator, float) {
  if (image_) image_->sprite = animator.GetBool("isHolding") ? closed_ : open_;
}

// --- HandReveal ---

void HandReveal::OnStarted() {
  if (hand) hand->color.a = 0.0f;
}

void HandReveal::OnFrame() {
  if (!hand || hand->color.a > 0.0f) return;
  const engine::InputService& input = engine::Input();
  if (!input.pointerSamples().empty() || input.pointerHeld()) hand->color.a = 1.0f;
}

// --- Pulse ---

void Pulse::OnFrame() {
  phase_ = std::fmod(phase_ + RealDelta() / period, 1.0f);
  // Half a period in, the cosine is -1 and the scale is 1 + amount; a negative amount makes the
  // object shrink instead.
  const float scale = 1.0f + amount * 0.5f * (1.0f - std::cos(phase_ * glm::two_pi<float>()));
  transform().SetLocalScale({scale, scale, 1.0f});
}

// --- WorldLabelMirror ---

engine::Ref<engine::RectTransform> WorldLabelMirror::layer;

void WorldLabelMirror::OnStarted() {
  if (!layer) return;
  engine::RectTransform& rect = engine::CreateUiElement("Floating Text", &layer->transform());
  rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 120.0f});
  auto& label = rect.sceneObject().AddComponent<engine::TextLabel>();
  if (const auto* source = sceneObject().GetComponent<engine::TextLabel>()) {
    label.fontSize = source->fontSize;
    label.fontStyle = source->fontStyle;
    label.alignment = source->alignment;
    label.wordWrap = false;
  }
  mirror_ = &label;
  // Places the label at once, so it does not wait at the middle of the layer with no text.
  OnLateFrame();
}

void WorldLabelMirror::OnLateFrame() {
  if (!mirror_) return;
  const auto* source = sceneObject().GetComponent<engine::TextLabel>();
  const engine::Camera* camera = engine::Camera::main();
  if (!source || !camera) return;
  mirror_->text = source->text;
  mirror_->color = source->color;
  mirror_->enableGradient = source->enableGradient;
  mirror_->colorGradient = source->colorGradient;
  const glm::vec3 screen = camera->WorldToScreenPoint(transform().position());
  // A point behind the camera can still project onto the screen, so its label is made transparent;
  // the colour is copied again next frame, which brings it back.
  if (screen.z <= 0.0f) mirror_->color.a = 0.0f;
  mirror_->transform().SetPosition({screen.x, screen.y, 0.0f});
  const float scale = transform().localScale().x * unitScale;
  mirror_->transform().SetLocalScale({scale, scale, 1.0f});
  if (auto* rect = mirror_->rectTransform()) rect->ApplyLayout();
}

void WorldLabelMirror::OnDestroyed() {
  if (mirror_) engine::Destroy(mirror_->sceneObject());
}

}  // namespace content
