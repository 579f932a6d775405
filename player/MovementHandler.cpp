/*
 * Moves and turns one body, which is the player object when set and otherwise the component's own.
 * Each physics step reads the joystick, turns the body, feeds the animator and then hands the new
 * position to MovePlayer, the one place that applies position changes, also for pushes. The corner
 * pair bounds where moves may end, and onMove tells listeners about accepted ones. Timed turns run
 * beside this as a routine, one at a time.
 */
#include "player/MovementHandler.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "foundations/Helpers/VectorExtensions.h"
#include "player/PlayerBehaviour.h"

// Follows the most recently created handler; null before the first and after that one is
// destroyed.
MovementHandler* MovementHandler::instance = nullptr;

namespace {

namespace Vectors = Tarn::Helpers::VectorExtensions;

// Shorter vectors count as having no direction, since normalizing a zero vector gives NaN.
constexpr float kTinyLength = 0.00001f;

// The yaw-only rotation facing from `from` towards `to`; false when they share a spot.
bool YawTowards(glm::vec3 from, glm::vec3 to, glm::quat& rotation) {
  // Dropping the height difference keeps the body upright when the target stands higher or lower.
  // On false, rotation is left unwritten, so callers must not use it.
  const glm::vec3 flat = Vectors::SetY(to - from, 0.0f);
  if (glm::length(flat) <= kTinyLength) return false;
  rotation = engine::LookRotation(glm::normalize(flat));
  return true;
}

}  // namespace

void MovementHandler::OnCreated() {
  instance = this;
  ResetCorners();
}

void MovementHandler::OnDestroyed() {
  // Destroying an older handler must not clear the pointer a newer one has set.
  if (instance == this) instance = nullptr;
}

glm::vec3 MovementHandler::PlayerPosition() const {
  return player ? player->transform().position() : transform().position();
}

// A square around the origin: a playArea of 100 allows x and z from -100 to 100.
void MovementHandler::ResetCorners() {
  rightTopCorner = glm::vec3(playArea);
  leftBottomCorner = glm::vec3(-playArea);
}

// rtc must hold the larger x and z: the distance test treats it as the upper bound, and the clamp
// in NearestInside needs low not above high.
void MovementHandler::SetCorners(glm::vec3 rtc, glm::vec3 lbc) {
  rightTopCorner = rtc;
  leftBottomCorner = lbc;
}

bool MovementHandler::IsInPlayArea(glm::vec3 pos) const {
  return Vectors::IsInArea(pos, rightTopCorner, leftBottomCorner);
}

// For an area of -100 to 100, x = 103 and z = 104 give dx = 3 and dz = 4, so the distance is 5.
// Height is ignored.
float MovementHandler::DistanceOutsidePlayArea(glm::vec3 pos) const {
  const float dx = std::max({leftBottomCorner.x - pos.x, pos.x - rightTopCorner.x, 0.0f});
  const float dz = std::max({leftBottomCorner.z - pos.z, pos.z - rightTopCorner.z, 0.0f});
  return std::sqrt(dx * dx + dz * dz);
}

glm::vec3 MovementHandler::NearestInside(glm::vec3 pos, float margin) const {
  const auto clampAxis = [margin](float value, float low, float high) {
    // Capping the inset at half the width keeps the clamp bounds from crossing. With margin 5, an
    // axis from 0 to 20 allows 5 to 15, while one from 0 to 6 collapses to its middle, 3.
    const float inset = std::min(margin, (high - low) / 2.0f);
    return std::clamp(value, low + inset, high - inset);
  };
  return {clampAxis(pos.x, leftBottomCorner.x, rightTopCorner.x), pos.y,
          clampAxis(pos.z, leftBottomCorner.z, rightTopCorner.z)};
}

bool MovementHandler::IsPositionValid(glm::vec3 pos) {
  return !engine::Physics().CheckSphere(pos, obstacleSense, obstacleLayer);
}

void MovementHandler::MovePlayer(glm::vec3 pos, bool moveAnyway) {
  // The comparison is strict. With the edge at 100 and the player at 110, a step to 109 is
  // accepted, but one to 110 or beyond is refused. moveAnyway does not get past this test.
  if (!IsInPlayArea(pos) &&
      !(DistanceOutsidePlayArea(pos) < DistanceOutsidePlayArea(PlayerPosition()))) {
    return;
  }
  engine::Transform& body = player ? player->transform() : transform();
  if (moveAnyway || IsPositionValid(pos)) {
    body.SetPosition(pos);
    // Raised after the position is set, so listeners already read the new place.
    onMove.Invoke();
  }
  // Runs even when an obstacle blocked the move, keeping the follower on the body's actual
  // position.
  if (positionFollower) positionFollower->transform().SetPosition(body.position());
}

// The force is added directly as a displacement, without any time scaling.
void MovementHandler::PushPlayer(glm::vec3 force) {
  MovePlayer(PlayerPosition() + force, true);
}

// --- every physics step ---

void MovementHandler::OnFixedStep() {
  PlayerBehaviour* body = PlayerBehaviour::instance;
  engine::Animator* animator = body ? body->Anim() : nullptr;
  // Returning here also skips MovePlayer, so onMove stays silent while movement is disabled.
  if (body && !body->canMove) {
    if (animator) animator->SetBool("isRunning", false);
    return;
  }
  const glm::vec2 direction = joystick ? joystick->Direction() : glm::vec2(0.0f);
  const glm::vec3 facing(direction.x, 0.0f, direction.y);
  // Distance for this step: speed 7 with a step of 0.02 s gives 0.14. The stick vector is not
  // normalized, so one of length 0.5 covers 0.07.
  const float step = speed * engine::Time().deltaTime();
  const glm::vec3 move = facing * step;
  const bool moving = direction.x * direction.x + direction.y * direction.y > 0;

  // Turning comes first because the animator's local direction below is measured against the
  // body's new rotation.
  Face(move, moving);
  // At rest the arrow keeps pointing where the player last went.
  if (dirArrow && glm::length(facing) > kTinyLength) {
    dirArrow->transform().SetRotation(engine::LookRotation(glm::normalize(facing)));
  }
  if (animator) {
    engine::Transform& moved = player ? player->transform() : transform();
    // Expressed in the body's own frame, since a body locked on a target can move sideways or
    // backwards relative to where it faces.
    glm::vec3 local = moved.InverseTransformDirection(move);
    local = glm::length(local) > kTinyLength ? glm::normalize(local) : glm::vec3(0.0f);
    animator->SetBool("isRunning", moving);
    animator->SetFloat("x", -local.x);
    animator->SetFloat("y", local.z);
  }
  // Called with a zero step as well, so onMove can fire while the player stands still.
  MovePlayer(PlayerPosition() + glm::vec3(move.x, 0.0f, move.z), false);
}

void MovementHandler::Face(glm::vec3 move, bool moving) {
  engine::Transform& body = player ? player->transform() : transform();
  glm::quat wanted;
  // If the lock is set but the target is gone, neither branch runs and the body keeps its
  // rotation.
  if (lockTarget && lookTarget) {
    if (!YawTowards(body.position(), lookTarget->transform().position(), wanted)) return;
    // Each step closes 85% of the remaining angle: 90 degrees off becomes 13.5, then about 2.
    body.SetRotation(glm::slerp(body.rotation(), wanted, kLockedTurnBlend));
  } else if (!lockTarget && moving && glm::length(move) > kTinyLength) {
    wanted = engine::LookRotation(glm::normalize(move));
    body.SetRotation(glm::slerp(body.rotation(), wanted, rotationLerpSpeed));
  }
}

// --- turning ---

void MovementHandler::LookTargetImmidiate(engine::Ref<engine::SceneObject> target) {
  if (!target) return;
  engine::Transform& body = player ? player->transform() : transform();
  glm::quat wanted;
  if (YawTowards(body.position(), target->transform().position(), wanted)) {
    body.SetRotation(wanted);
  }
}

void MovementHandler::LookTarget(engine::Ref<engine::SceneObject> target, float time) {
  StartLook(LookGoal{target, glm::vec3(0.0f)}, time);
}

void MovementHandler::LookTarget(glm::vec3 pos, float time) {
  StartLook(LookGoal{{}, pos}, time);
}

// Stopping the earlier turn first keeps two routines from writing the rotation in the same frames.
void MovementHandler::StartLook(LookGoal goal, float time) {
  lookRoutine.Stop();
  lookRoutine = StartRoutine(LookEnum(std::move(goal), time));
}

engine::Routine MovementHandler::LookEnum(LookGoal goal, float time) {
  // Decided once at the start, so a followed object that disappears later ends the turn instead of
  // making the body face goal.position.
  const bool followsObject = !goal.target.IsEmpty();
  const glm::quat start = (player ? player->transform() : transform()).rotation();
  float t = 0.0f;
  while (t < 1.0f) {
    if (followsObject && !goal.target) co_return;
    // t is the finished share of the turn: with time 0.5, a frame of 0.1 s adds 0.2. A time of 0
    // or less finishes in the first pass and avoids the division.
    t = time > 0 ? t + engine::Time().deltaTime() / time : 1.0f;
    engine::Transform& body = player ? player->transform() : transform();
    const glm::vec3 at = followsObject ? goal.target->transform().position() : goal.position;
    glm::quat wanted;
    if (YawTowards(body.position(), at, wanted)) {
      // Blends from the fixed starting rotation rather than the current one, so t = 1 lands on the
      // wanted facing even if the target moved meanwhile.
      body.SetRotation(glm::slerp(start, wanted, std::min(t, 1.0f)));
    }
    if (t < 1.0f) co_await engine::NextFrame{};
  }
}
