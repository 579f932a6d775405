#pragma once
// Something that keeps its own copy of a transform's world pose (a collider in the collision
// library, say) and wants to hear when that copy goes stale instead of polling every transform.
// A watch is told of every change of the transform itself, and of a change of any parent once
// until someone reads the pose: whoever reacts by reading it (to copy it) is told about the
// next change.
namespace engine {

class Transform;

class TransformWatch {
 public:
  TransformWatch() = default;
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;

  // The watched transform, or null when none (or when it has gone).
  Transform* watched() const { return watched_; }

  // Called while the change is being passed down the hierarchy: note it, read nothing.
  virtual void WorldPoseOutdated() = 0;

 protected:
  // Stops watching: a transform never calls into a watch that has gone.
  ~TransformWatch();

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatch* next_ = nullptr;  // the transform's next watch
};

}  // namespace engine
