#pragma once
// Animations of a scene object's transform. Each takes the target first and an optional
// effector last (none means ease in and out, one pass, scaled frame time), starts at once and
// returns the handle that stops it. The object is held weakly: if it is destroyed the
// animation ends at its next step without onComplete.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "foundations/AsyncOperands/AsyncEffector.h"

namespace AsyncOperands {

// World position from where it is now to `target`.
engine::RoutineHandle AsyncMove(engine::Transform& transform, glm::vec3 target, float duration,
                                std::shared_ptr<AsyncEffector> effector = nullptr);
// Position relative to the parent.
engine::RoutineHandle AsyncLocalMove(engine::Transform& transform, glm::vec3 target, float duration,
                                     std::shared_ptr<AsyncEffector> effector = nullptr);
// AsyncMove to the current world position with one coordinate replaced.
engine::RoutineHandle AsyncMoveX(engine::Transform& transform, float x, float duration,
                                 std::shared_ptr<AsyncEffector> effector = nullptr);
engine::RoutineHandle AsyncMoveY(engine::Transform& transform, float y, float duration,
                                 std::shared_ptr<AsyncEffector> effector = nullptr);
engine::RoutineHandle AsyncMoveZ(engine::Transform& transform, float z, float duration,
                                 std::shared_ptr<AsyncEffector> effector = nullptr);
// Local scale.
engine::RoutineHandle AsyncScale(engine::Transform& transform, glm::vec3 target, float duration,
                                 std::shared_ptr<AsyncEffector> effector = nullptr);
// Turns about the object's own axes by `rotate` (Euler degrees) times each step's increment,
// so a pass turns `rotate` plus the overshoot of its last step. The curve is not used.
engine::RoutineHandle AsyncRotate(engine::Transform& transform, glm::vec3 rotate, float duration,
                                  std::shared_ptr<AsyncEffector> effector = nullptr);
// Jitters around the start position with a strength fading from `intensity` to 0 over the
// pass; each step goes halfway from where the object is to the start plus three fresh offsets.
// The object is left where the last step put it.
engine::RoutineHandle AsyncShake(engine::Transform& transform, float duration, float sharpness,
                                 float intensity, bool isLocal = false,
                                 std::shared_ptr<AsyncEffector> effector = nullptr);

}  // namespace AsyncOperands
