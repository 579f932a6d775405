#include "app/AutoplayBot.h"

#include <limits>
#include <optional>

#include "app/AutoplaySkillChoice.h"
#include "enemies/Boss/BossBehaviour.h"
#include "enemies/ChestBehaviour.h"
#include "enemies/EnemyBehaviour.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/MovementHandler.h"
#include "progression/Currency3D.h"
#include "progression/SkillsHandler.h"
#include "stage/InGameUI.h"

namespace app {
namespace {

glm::vec2 Ground(glm::vec3 position) {
  return {position.x, position.z};
}

std::optional<glm::vec2> ScreenCentreOf(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect || !object.activeInHierarchy()) return std::nullopt;
  const auto corners = rect->ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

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
    if (Shown(stage->tapToStartPanel)) Tap(ScreenMiddle());
    return;
  }
  if (stage->levelFinished) {
    SetStick({0.0f, 0.0f});
    TapFinishButton();
    return;
  }
  if (TapOfferCard()) return;
  if (stage->isGameStopped) {
    // A card was picked: the game waits for one more press before it resumes.
    SetStick({0.0f, 0.0f});
    Tap(ScreenMiddle());
    return;
  }
  Steer();
}

void AutoplayBot::Tap(glm::vec2 screenPoint) {
  if (framesUntilNextTap_ > 0) return;
  auto& input = engine::Input();
  input.InjectPointerMove(screenPoint);
  input.InjectPointerDown(screenPoint);
  pressedAt_ = screenPoint;
  releasePending_ = true;
  framesUntilNextTap_ = kTapSpacingFrames;
}

bool AutoplayBot::TapOfferCard() {
  auto* skills = Skills::SkillsHandler::instance;
  if (!skills || !Shown(skills->selectSkillPanel)) return false;
  for (auto* card : RankOfferCards(skills->OfferCards())) {
    if (auto centre = ScreenCentreOf(card->sceneObject())) {
      SetStick({0.0f, 0.0f});
      Tap(*centre);
      return true;
    }
  }
  return false;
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
  // A look around every few frames is quick enough to react and spares the headless run a
  // walk over every object each frame.
  if (framesUntilNextLook_ > 0) {
    --framesUntilNextLook_;
    return;
  }
  framesUntilNextLook_ = kFramesBetweenLooks - 1;
  const glm::vec2 self = Ground(movement->PlayerPosition());
  glm::vec2 flee(0.0f);
  glm::vec2 seek(0.0f);
  float nearestSeek = kSeekRadius * kSeekRadius;
  std::optional<glm::vec2> duel;
  const auto consider = [&](glm::vec2 target) {
    const glm::vec2 to = target - self;
    const float distance2 = glm::dot(to, to);
    if (distance2 < nearestSeek) {
      nearestSeek = distance2;
      seek = to;
    }
  };
  const auto threat = [&](glm::vec2 position, float weight) {
    const glm::vec2 away = self - position;
    const float distance2 = glm::dot(away, away);
    if (distance2 > kFleeRadius * kFleeRadius || distance2 < 1e-6f) return;
    flee += weight * away / distance2;
  };
  for (engine::SceneObject* object : engine::CurrentWorld().Objects()) {
    if (!object->activeInHierarchy()) continue;
    if (auto* enemy = object->GetComponent<Enemy::EnemyBehaviour>()) {
      if (!enemy->IsDead()) threat(Ground(object->transform().position()), 1.0f);
    } else if (auto* boss = object->GetComponent<Enemy::Boss::BossBehaviour>()) {
      // The boss is the one enemy that has to be beaten: once it is in, stay at punching range.
      if (!boss->IsDead() && Enemy::Boss::BossBehaviour::IsBossActive) {
        duel = Ground(boss->HitPos().position());
      }
    } else if (auto* pickup = object->GetComponent<Currency3D>()) {
      if (pickup->_collider && pickup->_collider->enabled()) {
        consider(Ground(object->transform().position()));
      }
    } else if (auto* chest = object->GetComponent<Enemy::ChestBehaviour>()) {
      if (!chest->IsDead()) consider(Ground(object->transform().position()));
    }
  }
  glm::vec2 direction(0.0f);
  if (duel) {
    const glm::vec2 to = *duel - self;
    const float distance = glm::length(to);
    if (distance > 1e-3f) {
      if (distance > kDuelRange) direction += glm::normalize(to);
      if (distance < kDuelRange * 0.6f) direction -= glm::normalize(to);
    }
  } else if (glm::length(seek) > 1e-3f) {
    direction += glm::normalize(seek);
  }
  if (glm::length(flee) > 1e-3f) direction += 3.0f * flee;
  // Back towards the middle when the arena's edge is near.
  const glm::vec2 low = Ground(movement->leftBottomCorner);
  const glm::vec2 high = Ground(movement->rightTopCorner);
  if (high.x > low.x && high.y > low.y) {
    const glm::vec2 middle = (low + high) * 0.5f;
    const glm::vec2 half = (high - low) * 0.5f;
    const glm::vec2 offset = (self - middle) / half;
    if (glm::length(offset) > 0.7f) direction -= offset;
  }
  SetStick(glm::length(direction) > 1e-3f ? glm::normalize(direction) : glm::vec2(0.0f));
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
