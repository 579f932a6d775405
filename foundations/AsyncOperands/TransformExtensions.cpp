/*
 * Animates a scene object's position, scale and rotation by handing a start function to the shared
 * step runner. Running that function produces the step writer, which changes the transform at each
 * step. Moves and scaling share one interpolation helper, told what to animate by a pair of read
 * and write functions, while turning and shaking build their own writers.
 */
#include "foundations/AsyncOperands/TransformExtensions.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundations/AsyncOperands/AsyncEssentials.h"

namespace AsyncOperands {
namespace {

using ObjectRef = engine::Ref<engine::SceneObject>;

using Read = glm::vec3 (*)(const engine::Transform&);
using Write = void (*)(engine::Transform&, const glm::vec3&);

glm::vec3 ReadPosition(const engine::Transform& t) {
  return t.position();
}
glm::vec3 ReadLocalPosition(const engine::Transform& t) {
  return t.localPosition();
}
glm::vec3 ReadLocalScale(const engine::Transform& t) {
  return t.localScale();
}
void WritePosition(engine::Transform& t, const glm::vec3& v) {
  t.SetPosition(v);
}
void WriteLocalPosition(engine::Transform& t, const glm::vec3& v) {
  t.SetLocalPosition(v);
}
void WriteLocalScale(engine::Transform& t, const glm::vec3& v) {
  t.SetLocalScale(v);
}

// The routine tests the object before every step, so a step writer may use it freely.
engine::RoutineHandle Start(const ObjectRef& object, float duration,
                            std::shared_ptr<AsyncEffector> effector, StepStart start) {
  return AsyncEssentials::StartSteps(object, duration, std::move(effector), std::move(start));
}

// start + (target - start) * c(t) on one property.
engine::RoutineHandle Lerp(engine::Transform& transform, Read read, Write write, glm::vec3 target,
                           float duration, std::shared_ptr<AsyncEffector> effector) {
  // The lambdas hold the scene object and fetch the transform through it at each use, because the
  // caller's `transform` reference could dangle after this call returns.
  const ObjectRef object(&transform.sceneObject());
  StepStart start = [object, read, write, target] {
    // The start value is read when the start function runs and then kept by the writer, so each
    // step is computed from the same fixed point.
    const glm::vec3 from = read(object->transform());
    return StepWriter([object, write, from, target](const StepProgress& step) {
      // From 2 to 10, an eased value of 0.25 writes 4. Nothing clamps it here, so a curve value
      // above 1 goes past the target.
      write(object->transform(), from + (target - from) * step.eased);
    });
  };
  return Start(object, duration, std::move(effector), std::move(start));
}

// Changes its own copy: (1, 2, 3) with axis 1 and value 9 gives (1, 9, 3). The axis must be 0, 1
// or 2.
glm::vec3 WithComponent(glm::vec3 v, int axis, float value) {
  v[axis] = value;
  return v;
}

}  // namespace

engine::RoutineHandle AsyncMove(engine::Transform& transform, glm::vec3 target, float duration,
                                std::shared_ptr<AsyncEffector> effector) {
  return Lerp(transform, ReadPosition, WritePosition, target, duration, std::move(effector));
}

engine::RoutineHandle AsyncLocalMove(engine::Transform& transform, glm::vec3 target, float duration,
                                     std::shared_ptr<AsyncEffector> effector) {
  return Lerp(transform, ReadLocalPosition, WriteLocalPosition, target, duration,
              std::move(effector));
}

engine::RoutineHandle AsyncMoveX(engine::Transform& transform, float x, float duration,
                                 std::shared_ptr<AsyncEffector> effector) {
  // The other two coordinates are taken at the call and each step writes all three, so a change
  // made to y or z elsewhere during the move is overwritten by the next step.
  return AsyncMove(transform, WithComponent(transform.position(), 0, x), duration,
                   std::move(effector));
}

engine::RoutineHandle AsyncMoveY(engine::Transform& transform, float y, float duration,
                                 std::shared_ptr<AsyncEffector> effector) {
  return AsyncMove(transform, WithComponent(transform.position(), 1, y), duration,
                   std::move(effector));
}

engine::RoutineHandle AsyncMoveZ(engine::Transform& transform, float z, float duration,
                                 std::shared_ptr<AsyncEffector> effector) {
  return AsyncMove(transform, WithComponent(transform.position(), 2, z), duration,
                   std::move(effector));
}

engine::RoutineHandle AsyncScale(engine::Transform& transform, glm::vec3 target, float duration,
                                 std::shared_ptr<AsyncEffector> effector) {
  return Lerp(transform, ReadLocalScale, WriteLocalScale, target, duration, std::move(effector));
}

engine::RoutineHandle AsyncRotate(engine::Transform& transform, glm::vec3 rotate, float duration,
                                  std::shared_ptr<AsyncEffector> effector) {
  const ObjectRef object(&transform.sceneObject());
  StepStart start = [object, rotate] {
    return StepWriter([object, rotate](const StepProgress& step) {
      // Adds to whatever rotation the object has, so no start value is read: with `rotate` (0, 90,
      // 0), an increment of 0.1 turns it 9 degrees about its own y axis.
      object->transform().Rotate(rotate * step.increment, engine::Space::Self);
    });
  };
  return Start(object, duration, std::move(effector), std::move(start));
}

engine::RoutineHandle AsyncShake(engine::Transform& transform, float duration, float sharpness,
                                 float intensity, bool isLocal,
                                 std::shared_ptr<AsyncEffector> effector) {
  const ObjectRef object(&transform.sceneObject());
  // Read and write are chosen as a pair because the arithmetic below mixes their values, which
  // must be in the same space.
  const Read read = isLocal ? ReadLocalPosition : ReadPosition;
  const Write write = isLocal ? WriteLocalPosition : WritePosition;
  StepStart start = [object, read, write, sharpness, intensity] {
    const glm::vec3 from = read(object->transform());
    // An intensity of 2 gives strength 0.5 at t = 0.75; the fade uses step.t, not the eased value.
    return StepWriter([object, read, write, from, sharpness, intensity](const StepProgress& step) {
      // Negative in a last step that passes t = 1; the draws below still go in x, y, z order.
      const float strength = (1 - step.t) * intensity;
      glm::vec3 offset;
      // One statement per axis fixes the order of the draws; as arguments of a single constructor
      // call they could be evaluated in any order.
      offset.x = AsyncEssentials::GetShake(sharpness, strength);
      offset.y = AsyncEssentials::GetShake(sharpness, strength);
      offset.z = AsyncEssentials::GetShake(sharpness, strength);
      engine::Transform& target = object->transform();
      const glm::vec3 here = read(target);
      // With x at 0.4, a start of 0 and an offset of 1, this writes 0.7.
      write(target, here + ((from + offset) - here) * 0.5f);
    });
  };
  return Start(object, duration, std::move(effector), std::move(start));
}

}  // namespace AsyncOperands
