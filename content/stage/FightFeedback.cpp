/*
 * Turns the player's health and the boss's position into colours, transparency and scales on
 * interface elements, once per frame. The build function makes the edge bands, warning and arrow
 * unseen; the health bar and boss label belong to other objects and are looked up until they
 * appear. Health state carried between frames drives the flash, and the pulses run on unscaled
 * time, so slowing or stopping game time does not freeze them.
 */
#include "content/stage/FightFeedback.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "content/stage/StageWidgets.h"
#include "enemies/Boss/BossBehaviour.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "player/PlayerBehaviour.h"
#include "stage/InGameUI.h"

namespace content {
namespace {

constexpr glm::vec4 kHealthy{0.36f, 0.86f, 0.36f, 1.0f};
constexpr glm::vec4 kHurt{1.0f, 0.80f, 0.22f, 1.0f};
constexpr glm::vec4 kDanger{0.95f, 0.18f, 0.18f, 1.0f};
constexpr float kEdgeThickness = 70.0f;
// How far in from the screen's edge the boss arrow sits, in viewport units.
constexpr float kArrowInset = 0.08f;

// Swings between 0 and 1. The speed is in radians per second, so 9 gives about 1.4 beats a second.
float Pulse(float speed) {
  return 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time().unscaledTime()) * speed);
}

std::string Upper(std::string text) {
  // The step through unsigned char is needed because toupper is undefined for negative values
  // other than EOF.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void FightFeedback::OnFrame() {
  FollowHealth();
  PointAtBoss();
}

void FightFeedback::FollowHealth() {
  PlayerBehaviour* player = PlayerBehaviour::instance;
  if (!healthFill && player && player->hpBar && player->hpBar->fillRect) {
    healthFill = player->hpBar->fillRect->sceneObject().GetComponent<engine::Image>();
    healthBar = player->hpBar->sceneObject().GetComponent<engine::RectTransform>();
  }
  const InGameUI* stage = InGameUI::instance;
  const bool playing = player && stage && stage->levelStarted && !stage->levelFinished;
  const float most = player ? static_cast<float>(player->maxHP) : 0.0f;
  // Outside active play the share counts as full, which turns the bar green and keeps the warning
  // off.
  const float share = playing && most > 0 ? std::clamp(player->currentHP / most, 0.0f, 1.0f) : 1.0f;
  // A negative last value means there is no earlier reading, so the first frame of play cannot
  // flash. Drops of 0.01 or less within one frame are ignored.
  if (playing && lastHP_ >= 0 && player->currentHP < lastHP_ - 0.01f) flash_ = 1.0f;
  lastHP_ = playing ? player->currentHP : -1.0f;
  // Fades in a straight line from 1 to 0 over kFlashSeconds: a frame of 0.035 s takes off 0.1.
  flash_ = std::max(0.0f, flash_ - engine::Time().unscaledDeltaTime() / kFlashSeconds);
  lowHealth_ = playing && !player->IsDead() && share <= kLowHealthShare;

  if (healthFill) {
    // Both limits are inclusive: a share of exactly 0.3 is red and exactly 0.5 is yellow.
    healthFill->color = share <= kLowHealthShare    ? kDanger
                        : share <= kHalfHealthShare ? kHurt
                                                    : kHealthy;
  }
  // Written every frame, so the bar returns to its normal size once health recovers.
  if (healthBar)
    healthBar->transform().SetLocalScale(glm::vec3(lowHealth_ ? 1.0f + 0.15f * Pulse(9.0f) : 1.0f));
  // The warning swings between 0.25 and 0.55, and the stronger of it and the fading flash wins, so
  // a hit still shows while health is low.
  const float warning = lowHealth_ ? 0.25f + 0.3f * Pulse(6.0f) : 0.0f;
  const float edge = std::max(flash_ * 0.7f, warning);
  for (const auto& image : edges) {
    if (image) image->color.a = edge * 0.4f;  // three bands overlap towards the edge
  }
  if (lowHealthWarning) lowHealthWarning->SetActive(lowHealth_);
  if (lowHealthWarning)
    lowHealthWarning->transform().SetLocalScale(glm::vec3(0.95f + 0.1f * Pulse(6.0f)));
}

void FightFeedback::PointAtBoss() {
  using Enemy::Boss::BossBehaviour;
  // The flag spares a search of the whole world on each frame without a boss.
  BossBehaviour* boss =
      BossBehaviour::IsBossActive ? engine::CurrentWorld().FindComponent<BossBehaviour>() : nullptr;
  const bool fighting = boss && !boss->IsDead();
  if (!bossName && InGameUI::instance && InGameUI::instance->bossHPBar) {
    bossName =
        InGameUI::instance->bossHPBar->sceneObject().GetComponentInChildren<engine::TextLabel>();
  }
  // Stands before the early returns below, so the bar gets its name even without an arrow or a
  // camera.
  if (fighting && !bossNamed_ && bossName) {
    bossName->text = Upper(boss->sceneObject().name());
    bossNamed_ = true;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!bossArrow) return;
  if (!fighting || !camera) {
    bossArrow->sceneObject().SetActive(false);
    return;
  }
  const glm::vec3 at = camera->WorldToViewportPoint(boss->HitPos().position());
  // Behind the camera the projection mirrors; flip it so the arrow still points the right way.
  glm::vec2 point(at.x, at.y);
  if (at.z < 0) point = glm::vec2(1.0f) - point;
  const bool onScreen = at.z > 0 && point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
  bossArrow->sceneObject().SetActive(!onScreen);
  if (onScreen) return;
  // Measured from the middle of the screen. A boss exactly on that line but behind the camera
  // gives no direction, so the arrow goes up, which also avoids dividing by zero below.
  glm::vec2 direction = point - glm::vec2(0.5f);
  if (glm::length(direction) < 1e-5f) direction = {0.0f, 1.0f};
  // The arrow rides the edge of an inset box, on the line from the middle to the boss.
  const float reach = 0.5f - kArrowInset;
  // The longer axis is stretched to reach 0.42. A boss at (1.5, 1.0) has direction (1, 0.5),
  // giving scale 0.42 and place (0.92, 0.71).
  const float scale = reach / std::max(std::abs(direction.x), std::abs(direction.y));
  const glm::vec2 place = glm::vec2(0.5f) + direction * scale;
  // With both anchors on one point and no offset, the arrow sits at that share of the layer,
  // whatever the layer's size.
  bossArrow->SetAnchors(place, place);
  bossArrow->SetAnchoredPosition({0.0f, 0.0f});
  // Zero degrees means rightwards, counting up towards the top of the screen.
  const float degrees = glm::degrees(std::atan2(direction.y, direction.x));
  bossArrow->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  bossArrow->transform().SetLocalScale(glm::vec3(1.0f + 0.12f * Pulse(8.0f)));
}

FightFeedback& BuildFightFeedback(engine::RectTransform& design) {
  engine::RectTransform& layer = Stretched("Fight Feedback", design);
  auto& feedback = layer.sceneObject().AddComponent<FightFeedback>();
  // Three soft bands per edge, fading inwards.
  const struct {
    glm::vec2 min, max;
    glm::vec2 inward;
  } sides[] = {{{0, 0}, {1, 0}, {0, 1}},
               {{0, 1}, {1, 1}, {0, -1}},
               {{0, 0}, {0, 1}, {1, 0}},
               {{1, 0}, {1, 1}, {-1, 0}}};
  for (const auto& side : sides) {
    for (int band = 0; band < 3; ++band) {
      engine::RectTransform& edge = engine::CreateUiElement("Hurt Edge", &layer.transform());
      edge.SetAnchors(side.min, side.max);
      // The bands are 23.3, 46.7 and 70 units thick and all start at the edge, so three overlap
      // outermost and only one is left innermost.
      const float thickness = kEdgeThickness * static_cast<float>(band + 1) / 3.0f;
      // The zero is the direction along the edge, where the stretched anchors already give the
      // full length.
      const glm::vec2 size = side.inward.x != 0 ? glm::vec2(thickness, 0) : glm::vec2(0, thickness);
      edge.SetSizeDelta(size);
      // The pivot lies on the screen's edge, so the thickness grows inwards: the right edge, with
      // inward x of -1, gets pivot x 1.
      edge.SetPivot(glm::vec2(side.inward.x < 0 ? 1.0f : 0.0f, side.inward.y < 0 ? 1.0f : 0.0f));
      edge.SetAnchoredPosition({0.0f, 0.0f});
      engine::Image& image = AddImage(edge, nullptr, {0.9f, 0.05f, 0.05f, 0.0f});
      // The bands lie over the design, and must not catch presses meant for what is below.
      image.raycastTarget = false;
      feedback.edges.emplace_back(&image);
    }
  }
  engine::RectTransform& warning =
      Element("Low Health Warning", layer, {0.5f, 1.0f}, {0.0f, -440.0f}, {900, 110});
  ShadowedLabel("Low Health Text", warning, {0.5f, 0.5f}, {0, 0}, {900, 110}, "LOW HEALTH!", 76.0f,
                kDanger, 6.0f);
  feedback.lowHealthWarning = &warning.sceneObject();
  warning.sceneObject().SetActive(false);

  engine::RectTransform& arrow = Element("Boss Arrow", layer, {0.5f, 0.5f}, {0, 0}, {120, 120});
  AddShape(arrow, engine::SpriteShape::Arrow, kDanger).raycastTarget = false;
  // A child of the arrow, so it turns and pulses with it; at x -58 it stays on the side away from
  // the boss.
  engine::RectTransform& mark = Element("Boss Arrow Mark", arrow, {0.5f, 0.5f}, {-58, 0}, {70, 70});
  AddShape(mark, engine::SpriteShape::Circle, kDanger).raycastTarget = false;
  engine::RectTransform& markText = Stretched("Text", mark);
  AddLabel(markText, "!", 52.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  feedback.bossArrow = &arrow;
  arrow.sceneObject().SetActive(false);
  return feedback;
}

}  // namespace content
