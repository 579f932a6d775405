#pragma once
// Steers the player's body with the joystick every physics step: turning (towards the punch
// target while one is locked, else along the move), the direction arrow, the running
// animation's parameters, the play area and the obstacle test. It moves and animates also
// before the stage is active; contact damage, tested after each move, checks that itself.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Joystick.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Event.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"
#include "foundations/Helpers/GameLayers.h"

class MovementHandler : public engine::Component {
 public:
  static MovementHandler* instance;
  // Turn blend per physics step while facing a locked target.
  static constexpr float kLockedTurnBlend = 0.85f;

  // --- set with the scene ---
  engine::Ref<engine::Joystick> joystick;
  AdaptiveVariables::AdaptiveFloat speed{7.0f};
  // The moved body; its animator is PlayerBehaviour::anim.
  engine::Ref<engine::SceneObject> player;
  float obstacleSense = 0.5f;
  float rotationLerpSpeed = 0.35f;
  engine::LayerMask obstacleLayer = GameLayers::kObstacleMask;
  engine::Ref<engine::SceneObject> positionFollower;
  engine::Ref<engine::SceneObject> dirArrow;
  float playArea = 100.0f;

  // Invoked after every accepted move.
  engine::Event<> onMove;

  // --- run-time state ---
  engine::Ref<engine::SceneObject> lookTarget;
  bool lockTarget = false;
  glm::vec3 rightTopCorner{0.0f};
  glm::vec3 leftBottomCorner{0.0f};
  engine::RoutineHandle lookRoutine;

  glm::vec3 PlayerPosition() const;
  void ResetCorners();
  // The boss closes the play area to its arena with this.
  void SetCorners(glm::vec3 rtc, glm::vec3 lbc);
  // A push ignores obstacles but never leaves the play area.
  void PushPlayer(glm::vec3 force);
  // Refused outside the play area, except a move that brings a player who is outside it (the
  // area closed around another spot) closer to it: nobody is ever locked out.
  void MovePlayer(glm::vec3 pos, bool moveAnyway);
  bool IsPositionValid(glm::vec3 pos);
  void LookTargetImmidiate(engine::Ref<engine::SceneObject> target);
  // Turns about the vertical axis over `time` seconds, following the target while it moves.
  void LookTarget(engine::Ref<engine::SceneObject> target, float time);
  void LookTarget(glm::vec3 pos, float time);

  // The (x, z) play area test, bounds included.
  bool IsInPlayArea(glm::vec3 pos) const;
  // How far (x, z) pos lies outside the play area; 0 inside.
  float DistanceOutsidePlayArea(glm::vec3 pos) const;
  // The play-area point nearest to pos, kept `margin` inside its edges where the area allows.
  glm::vec3 NearestInside(glm::vec3 pos, float margin) const;

 protected:
  void OnCreated() override;
  void OnFixedStep() override;
  void OnDestroyed() override;

 private:
  void Face(glm::vec3 move, bool moving);
  // What a turn routine faces: a scene object, followed as it moves, or a fixed point.
  struct LookGoal {
    engine::Ref<engine::SceneObject> target;
    glm::vec3 position{0.0f};
  };
  engine::Routine LookEnum(LookGoal goal, float time);
  void StartLook(LookGoal goal, float time);
};
