/*
 * Trims a transform's children and sets single coordinates. The setters share three helpers, for
 * world position, local position and local scale; each reads the whole vector, replaces one
 * component and writes the vector back, so the other two keep the values just read.
 */
#include "foundations/Helpers/TransformExtensions.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Tarn::Helpers::TransformExtensions {
namespace {

// The values are the component indices of glm::vec3, so they must stay 0, 1 and 2.
enum Axis { kX = 0, kY = 1, kZ = 2 };

void SetWorldAxis(engine::Transform& transform, Axis axis, float value) {
  glm::vec3 position = transform.position();
  position[axis] = value;
  transform.SetPosition(position);
}

void SetLocalAxis(engine::Transform& transform, Axis axis, float value) {
  glm::vec3 position = transform.localPosition();
  position[axis] = value;
  transform.SetLocalPosition(position);
}

void SetScaleAxis(engine::Transform& transform, Axis axis, float value) {
  glm::vec3 scale = transform.localScale();
  scale[axis] = value;
  transform.SetLocalScale(scale);
}

}  // namespace

void ClearChildren(engine::Transform& transform, int remainingChildCount, bool fromTop,
                   bool clearImmidiate) {
  const int remaining = std::max(remainingChildCount, 0);
  // The child count is read afresh each round, as detaching shortens the list and moves the last
  // index. With children A to E and 2 to remain, E, D and C go; with fromTop, A, B and C.
  while (transform.childCount() > remaining) {
    engine::Transform& child = transform.GetChild(fromTop ? 0 : transform.childCount() - 1);
    // The loop relies on this to end: a child still attached while its destruction waits would be
    // picked again and again.
    child.SetParent(nullptr);
    engine::SceneObject& object = child.sceneObject();
    if (clearImmidiate) {
      object.world().DestroyImmediate(object);
    } else {
      object.world().Destroy(object);
    }
  }
}

void SetPosX(engine::Transform& transform, float x) {
  SetWorldAxis(transform, kX, x);
}
void SetPosY(engine::Transform& transform, float y) {
  SetWorldAxis(transform, kY, y);
}
void SetPosZ(engine::Transform& transform, float z) {
  SetWorldAxis(transform, kZ, z);
}
void SetLocalPosX(engine::Transform& transform, float x) {
  SetLocalAxis(transform, kX, x);
}
void SetLocalPosY(engine::Transform& transform, float y) {
  SetLocalAxis(transform, kY, y);
}
void SetLocalPosZ(engine::Transform& transform, float z) {
  SetLocalAxis(transform, kZ, z);
}
void SetScaleX(engine::Transform& transform, float x) {
  SetScaleAxis(transform, kX, x);
}
void SetScaleY(engine::Transform& transform, float y) {
  SetScaleAxis(transform, kY, y);
}
void SetScaleZ(engine::Transform& transform, float z) {
  SetScaleAxis(transform, kZ, z);
}

}  // namespace Tarn::Helpers::TransformExtensions
