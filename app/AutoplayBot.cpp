/*
 * Turns the state of the running game into injected input, one decision per frame. BeforeFrame
 * sends a pending pointer release first, then tries loading, the start screen, an open skill
 * offer, the end of a stage and a stopped game in that order, and steers only when none of them
 * applies. Presses go through Tap, which keeps the spacing, and movement goes through SetStick.
 * Steer gathers positions from the lookout, adds the boss's attack markers and passes the whole
 * view to SteerDirection, holding the answer until the next look.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <optional>

#include "app/AutoplaySkillChoice.h"
#include "enemies/Boss/AreaAttack.h"
#include "enemies/Boss/ChargeAttack.h"
#include "enemies/Shapes/Circle.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillUIBehaviour.h"
#include "progression/SkillsHandler.h"
#include "stage/InGameUI.h"

namespace app {
namespace {

// Drops the height: world z becomes the second coordinate, so (3, 1, 7) turns into (3, 7).
glm::vec2 Ground(glm::vec3 position) {
  return {position.x, position.z};
}

std::optional<glm::vec2> ScreenCentreOf(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect || !object.activeInHierarchy()) return std::nullopt;
  const auto corners = rect->ScreenCorners();
  // Corners 0 and 2 lie opposite each other, so their average is the middle: (100, 50) and (300,
  // 150) give (200, 100).
  return (corners[0] + corners[2]) * 0.5f;
}

// A charge lane counts this far along its line, whatever its marker shows yet.
constexpr float kLaneLookAhead = 30.0f;

bool Shown(const engine::Ref<engine::SceneObject>& object) {
  return object && object->activeInHierarchy();
}

// The first interactable button under a panel, in creation order.
std::optional<glm::vec2> ButtonIn(const engine::SceneObject& panel) {
  for (auto* button : panel.GetComponentsInChildren<engine::Button>()) {
    if (!button->interactable() || !button->sceneObject().activeInHierarchy()) continue;
    if (auto centre = ScreenCentreOf(button->sceneObject())) return centre;
  }
  return std::nullopt;
}

glm::vec2 ScreenMiddle() {
  const glm::vec2 screen(engine::Cameras().screenSize());
  return screen * 0.5f;
}

}  // namespace

void AutoplayBot::BeforeFrame() {
  auto& input = engine::Input();
  // A press from an earlier frame is released before anything else, and the frame ends there, so a
  // press and its release never share a frame. The tap countdown is not touched either: with a
  // spacing of 12, a press on frame 0 is released on frame 1 and the next one can come on frame
  // 13.
  if (releasePending_) {
    input.InjectPointerUp(pressedAt_);
    releasePending_ = false;
    return;
  }
  if (framesUntilNextTap_ > 0) --framesUntilNextTap_;
  InGameUI* stage = InGameUI::instance;
  if (!stage || stage->isLoading) {
    SetStick({0.0f, 0.0f});
    return;
  }
  if (!stage->levelStarted) {
    SetStick({0.0f, 0.0f});
    StartScreen(Shown(stage->tapToStartPanel));
    return;
  }
  // An offer that opened just before the stage ended stops time, so the end panel waits for
  // it: pick it and press on first, as a player would.
  if (TapOfferCard()) return;
  if (stage->levelFinished) {
    SetStick({0.0f, 0.0f});
    // TapFinishButton answers true even when the spacing held its tap back, so the middle of the
    // screen is pressed only while no end button can be found.
    if (!TapFinishButton() && stage->isGameStopped) Tap(ScreenMiddle());
    return;
  }
  if (stage->isGameStopped) {
    // A card was picked: the game waits for one more press before it resumes.
    SetStick({0.0f, 0.0f});
    Tap(ScreenMiddle());
    return;
  }
  Steer();
}

void AutoplayBot::StartScreen(bool tapToStartShown) {
  // The shopper's taps run through the same Tap as the bot's own, so they share one spacing. While
  // it answers true the stage must not be started.
  if (shopper_.BeforeStart([this](glm::vec2 at) { return Tap(at); })) return;
  if (tapToStartShown) Tap(ScreenMiddle());
}

size_t AutoplayBot::ChooseOfferCard(std::span<Skills::SkillUIBehaviour* const> /*cards*/) {
  return 0;
}

bool AutoplayBot::Tap(glm::vec2 screenPoint) {
  if (framesUntilNextTap_ > 0) return false;
  auto& input = engine::Input();
  input.InjectPointerMove(screenPoint);
  input.InjectPointerDown(screenPoint);
  pressedAt_ = screenPoint;
  releasePending_ = true;
  framesUntilNextTap_ = kTapSpacingFrames;
  return true;
}

bool AutoplayBot::TapOfferCard() {
  auto* skills = Skills::SkillsHandler::instance;
  if (!skills || !Shown(skills->selectSkillPanel)) return false;
  std::vector<Skills::SkillUIBehaviour*> shown;
  std::vector<glm::vec2> centres;
  for (auto* card : RankOfferCards(skills->OfferCards())) {
    // Cards without a visible rectangle drop out of both lists together, so one index fits shown
    // and centres alike.
    if (auto centre = ScreenCentreOf(card->sceneObject())) {
      shown.push_back(card);
      centres.push_back(*centre);
    }
  }
  if (shown.empty()) return false;
  // shown is not empty here, so size() - 1 cannot wrap round, and an answer past the end falls
  // back to the last card.
  const size_t chosen = std::min(ChooseOfferCard(shown), shown.size() - 1);
  SetStick({0.0f, 0.0f});
  Tap(centres[chosen]);
  // True even if the tap was held back: an open offer keeps the later steps of BeforeFrame from
  // running.
  return true;
}

bool AutoplayBot::TapFinishButton() {
  InGameUI* stage = InGameUI::instance;
  for (const auto* panel : {&stage->levelCompletePanel, &stage->levelFailPanel}) {
    if (!Shown(*panel)) continue;
    if (auto button = ButtonIn(**panel)) {
      Tap(*button);
      return true;
    }
  }
  return false;
}

void AutoplayBot::Steer() {
  MovementHandler* movement = MovementHandler::instance;
  if (!movement) return SetStick({0.0f, 0.0f});
  // A look every few frames is quick enough to react; in between the stick stays where it is.
  if (framesUntilNextLook_ > 0) {
    --framesUntilNextLook_;
    return SetStick(stick_);
  }
  // This frame counts as one of the six: 5 is stored, the next five frames repeat stick_, and the
  // sixth looks again.
  framesUntilNextLook_ = kFramesBetweenLooks - 1;

  enemies_.clear();
  for (const Enemy::EnemyBehaviour* enemy : lookout_.enemies.items()) {
    if (!enemy->IsDead()) enemies_.push_back(Ground(enemy->transform().position()));
  }
  goals_.clear();
  for (const Currency3D* pickup : lookout_.pickups.items()) {
    if (pickup->IsLying()) goals_.push_back(Ground(pickup->transform().position()));
  }
  for (const Enemy::ChestBehaviour* chest : lookout_.chests.items()) {
    if (!chest->IsDead()) goals_.push_back(Ground(chest->transform().position()));
  }
  std::vector<HazardCircle> circles;
  std::vector<HazardLane> lanes;
  SteeringView view;
  view.self = Ground(movement->PlayerPosition());
  if (const PlayerBehaviour* player = PlayerBehaviour::instance) {
    const float full = player->maxHP.Get();
    if (full > 0) view.health = player->currentHP / full;
  }
  view.enemies = enemies_;
  view.goals = goals_;
  LookAtBoss(circles, lanes, view.boss);
  // Assigned only after LookAtBoss has filled the vectors; any earlier and the view would miss the
  // markers.
  view.circles = circles;
  view.lanes = lanes;
  view.low = Ground(movement->leftBottomCorner);
  view.high = Ground(movement->rightTopCorner);
  stick_ = SteerDirection(view, steering, steeringState_);
  SetStick(stick_);
}

// The boss's shown markers and lane, and where to punch it once it fights.
void AutoplayBot::LookAtBoss(std::vector<HazardCircle>& circles, std::vector<HazardLane>& lanes,
                             std::optional<glm::vec2>& duel) const {
  namespace Attacks = Enemy::Boss::Attacks;
  for (Enemy::Boss::BossBehaviour* boss : lookout_.bosses.items()) {
    if (boss->IsDead() || !Enemy::Boss::BossBehaviour::IsBossActive) continue;
    // With several fighting bosses the last one in the list sets the duel point, while the hazards
    // of each are collected.
    duel = Ground(boss->HitPos().position());
    for (const Attacks::AttackUnit& unit : boss->attacks) {
      if (const auto* area = dynamic_cast<const Attacks::AreaAttack*>(unit.attack.get())) {
        const auto* circle = area->DamageCircle();
        for (const auto& marker : area->indicatorInstances) {
          if (!circle || !Shown(marker)) continue;
          circles.push_back({Ground(marker->transform().position()), circle->radius});
        }
      } else if (const auto* charge =
                     dynamic_cast<const Attacks::ChargeAttack*>(unit.attack.get())) {
        const auto& marker = charge->lastRectangleIndicator;
        if (!Shown(marker)) continue;
        // The lane grows from the boss while it winds up: keep out of its whole line.
        const engine::Transform& lane = marker->transform();
        const glm::vec2 direction = Ground(lane.forward());
        if (glm::length(direction) < 1e-4f) continue;
        const glm::vec2 unit2 = glm::normalize(direction);
        // The marker's position is taken as its middle, so going back half its z scale gives the
        // start: at z 10, facing +z with scale 8, the lane runs from 6 to 36.
        const glm::vec2 start = Ground(lane.position()) - unit2 * (lane.localScale().z * 0.5f);
        lanes.push_back({.from = start,
                         .direction = unit2,
                         .length = kLaneLookAhead,
                         .halfWidth = charge->radius});
      }
    }
  }
}

void AutoplayBot::SetStick(glm::vec2 direction) {
  auto& input = engine::Input();
  if (!gamepadConnected_) {
    input.InjectGamepadConnected(true);
    gamepadConnected_ = true;
  }
  input.InjectGamepadAxis(engine::GamepadAxis::LeftX, direction.x);
  input.InjectGamepadAxis(engine::GamepadAxis::LeftY, direction.y);
}

}  // namespace app
