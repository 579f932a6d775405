/*
 * Stores a pose relative to a parent and derives the world pose from it on demand. Setters that
 * take world values convert them to local ones, and Changed then marks this transform and its
 * descendants outdated and tells their watches. UpdateWorld later rebuilds a pose from the
 * parent's. The flags worldOutdated_ and childrenOutdated_ let repeated changes skip subtrees that
 * are already marked.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Brings an angle into 0 up to 360: -90 becomes 270. The last test turns values a hair below 360
// into 0, including a tiny negative angle whose sum rounds to 360.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

// The rightmost factor acts first, so a vector is turned about z, then x, then y. QuatToEuler
// relies on this same order.
glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Decomposes R = Ry * Rx * Rz. Row 1 of R holds (cos x sin z, cos x cos z, -sin x).
glm::vec3 QuatToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // glm is column-major: m[column][row].
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  // asin answers -90 to 90 degrees, so after wrapping a pitch of -30 reads 330.
  float x = std::asin(sinX);
  float y;
  float z;
  // The limit lies at about 89.2 degrees of pitch; beyond it cos x is nearly zero and so are both
  // arguments of each atan2.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll share an axis, so put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

// Builds a rotation that carries +z onto forward and +y as near to up as a right angle allows.
// Forward +z with up +y gives the identity, as does a forward of almost no length.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Up and forward are parallel: pick any sideways axis.
    r = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
  }
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::UpdateWorld() const {
  // Translation x rotation x scale, put together column by column.
  const glm::mat3 turn = glm::mat3_cast(localRotation_);
  const glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.0f),
                        glm::vec4(turn[1] * localScale_.y, 0.0f),
                        glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  if (parent_) {
    const WorldPose& above = parent_->WorldNow();
    // This child is about to be up to date, so the parent's next change must walk its children
    // again.
    parent_->childrenOutdated_ = false;
    world_.matrix = above.matrix * local;
    world_.rotation = above.rotation * localRotation_;
    // Multiplied axis by axis, so under a rotated parent with uneven scale it only approximates
    // what the matrix does.
    world_.scale = above.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  // The inverse is costly and left to WorldInverse, which computes it at the first request after
  // each update.
  world_.hasInverse = false;
  worldOutdated_ = false;
}

const glm::mat4& Transform::WorldInverse() const {
  const WorldPose& pose = WorldNow();
  if (!pose.hasInverse) {
    world_.inverse = glm::inverse(pose.matrix);
    world_.hasInverse = true;
  }
  return world_.inverse;
}

void Transform::Changed() {
  ++changeEpoch_;
  worldOutdated_ = true;
  TellWatches();
  // Set means every child has stayed outdated since the last walk, so there is nobody new to tell.
  // Moving a parent ten times without reading a child walks the subtree once.
  if (childrenOutdated_) return;
  for (Transform* child : children_) child->Outdate();
  childrenOutdated_ = true;
}

void Transform::Outdate() {
  // An outdated transform has already told its watches and its descendants, since no descendant
  // can be refreshed without refreshing this one first.
  if (worldOutdated_) return;
  worldOutdated_ = true;
  TellWatches();
  if (childrenOutdated_) return;
  for (Transform* child : children_) child->Outdate();
  childrenOutdated_ = true;
}

void Transform::TellWatches() const {
  for (TransformWatch* watch = watches_; watch; watch = watch->next_) watch->WorldPoseOutdated();
}

Transform::~Transform() {
  // A watch may outlive the transform; with watched_ cleared, its destructor does not call back
  // into a dead object.
  for (TransformWatch* watch = watches_; watch; watch = watch->next_) watch->watched_ = nullptr;
}

// Watches form a linked list through their own next_, so each can be in one list only and is taken
// off its former transform first.
void Transform::AddWatch(TransformWatch& watch) {
  if (watch.watched_ == this) return;
  if (watch.watched_) watch.watched_->RemoveWatch(watch);
  watch.watched_ = this;
  watch.next_ = watches_;
  watches_ = &watch;
}

void Transform::RemoveWatch(TransformWatch& watch) {
  if (watch.watched_ != this) return;
  // Walks the links rather than the watches, so removing the first one needs no special case.
  for (TransformWatch** link = &watches_; *link; link = &(*link)->next_) {
    if (*link != &watch) continue;
    *link = watch.next_;
    break;
  }
  watch.watched_ = nullptr;
  watch.next_ = nullptr;
}

TransformWatch::~TransformWatch() {
  if (watched_) watched_->RemoveWatch(*this);
}

void Transform::SetPosition(const glm::vec3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
  const glm::quat world = glm::normalize(rotation);
  // World rotation is parent times local, hence local is the parent's inverse times world.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  const glm::quat world = glm::normalize(rotation);
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
  // Called once after both fields are written, so watches and children are not told of a
  // half-finished pose.
  Changed();
}

void Transform::Translate(const glm::vec3& offset, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = EulerToQuat(eulerDegrees);
  if (space == Space::Self) {
    // Turn on the right rotates about the transform's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the pivot: from (1, 0, 0), 90 degrees about +y at the origin leads to
  // (0, 0, -1).
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 direction = target - position();
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(LookRotation(direction, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(WorldInverse() * glm::vec4(point, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Refuse cycles: an object cannot hang below itself.
  for (Transform* up = parent; up; up = up->parent_) {
    if (up == this) return;
  }
  // The world pose and activity must be read while the old parent still applies.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  Changed();
  owner_.OutdateActivity();
  // Joins the list only after Changed has marked it outdated, because the new parent may have
  // childrenOutdated_ set, which vouches for every child in the list.
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides by the size and then restores the sign: world scale 6 under a parent scale of -2
    // gives -3. The small floor avoids division by zero.
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                  glm::sign(parentScale));
  }
  // Comes last so that hooks find the new parent, child list and pose in place.
  owner_.OnHierarchyActivityMayHaveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The size no longer counts this transform, so it is also the last valid slot: moving A in A, B,
  // C to 2 or to 9 gives B, C, A.
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform itself, so it counts as its own child.
  for (const Transform* up = this; up; up = up->parent_) {
    if (up == &other) return true;
  }
  return false;
}

}  // namespace engine
