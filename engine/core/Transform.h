#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Axes follow the game's world: x right, y up, z forward; the ground is the x-z plane.
// Euler angles are degrees applied z, then x, then y (yaw last), so Rotate({0, 90, 0}) turns
// forward (+z) into right (+x).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/TransformWatch.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

glm::quat EulerToQuat(const glm::vec3& degrees);
// Angles in [0, 360) that EulerToQuat turns back into the same rotation.
glm::vec3 QuatToEuler(const glm::quat& rotation);
// Rotation that turns +z towards `forward` with +y as close to `up` as it can.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

class Transform {
 public:
  // Bumped by every change of any transform; lets backends (audio) skip re-syncing when
  // nothing moved since they last looked.
  static uint64_t ChangeEpoch() { return changeEpoch_; }

  explicit Transform(SceneObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // See TransformWatch. A watch watches one transform at a time; adding it here moves it.
  void AddWatch(TransformWatch& watch);
  void RemoveWatch(TransformWatch& watch);

  SceneObject& sceneObject() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Changed();
  }
  void SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    Changed();
  }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Changed();
  }
  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  glm::vec3 position() const { return glm::vec3(WorldNow().matrix[3]); }
  void SetPosition(const glm::vec3& position);
  glm::quat rotation() const { return WorldNow().rotation; }
  void SetRotation(const glm::quat& rotation);
  // SetPosition then SetRotation, with one change told instead of two.
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  // Product of the scales up the chain (exact when no parent is rotated and non-uniformly scaled).
  glm::vec3 lossyScale() const { return WorldNow().scale; }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& offset, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  glm::mat4 localToWorldMatrix() const { return WorldNow().matrix; }
  glm::mat4 worldToLocalMatrix() const { return WorldInverse(); }
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const { return rotation() * direction; }
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
  }

  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world pose; otherwise it keeps its local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& other) const;

 private:
  friend class World;

  // The world pose, kept until this transform or a parent changes.
  struct WorldPose {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    // The inverse matrix, made on first use: children placed in world space all need it.
    glm::mat4 inverse{1.0f};
    bool hasInverse = false;
  };
  const glm::mat4& WorldInverse() const;
  const WorldPose& WorldNow() const {
    if (worldOutdated_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;
  // The local pose or the parent changed: this world pose and those below are outdated.
  void Changed();
  void Outdate();
  // The world pose has just gone out of date.
  void TellWatches() const;

  static inline uint64_t changeEpoch_ = 0;
  SceneObject& owner_;
  // Outdated ones always lie in whole subtrees (reading one brings its parents up to date
  // first), so outdating stops at a child that already is.
  mutable WorldPose world_;
  mutable bool worldOutdated_ = true;
  // Every child is known to be outdated (so are theirs): a change needs no walk below.
  mutable bool childrenOutdated_ = true;
  TransformWatch* watches_ = nullptr;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
