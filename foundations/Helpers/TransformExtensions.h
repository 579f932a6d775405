#pragma once
// Transform conveniences: removing children, and replacing one component of a position or
// scale while keeping the other two.
#include "engine/core/Transform.h"

namespace Tarn::Helpers::TransformExtensions {

// Destroys children, first (fromTop) or last ones first, until `remainingChildCount` are left
// (a negative count leaves none). Each child is detached before its destruction is requested,
// so the count drops at once even when the destruction waits for the end of the frame.
void ClearChildren(engine::Transform& transform, int remainingChildCount, bool fromTop = false,
                   bool clearImmidiate = false);

// World position.
void SetPosX(engine::Transform& transform, float x);
void SetPosY(engine::Transform& transform, float y);
void SetPosZ(engine::Transform& transform, float z);
// Local position.
void SetLocalPosX(engine::Transform& transform, float x);
void SetLocalPosY(engine::Transform& transform, float y);
void SetLocalPosZ(engine::Transform& transform, float z);
// Local scale.
void SetScaleX(engine::Transform& transform, float x);
void SetScaleY(engine::Transform& transform, float y);
void SetScaleZ(engine::Transform& transform, float z);

}  // namespace Tarn::Helpers::TransformExtensions
