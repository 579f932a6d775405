#pragma once
// Base of everything the world owns and may destroy: scene objects and components.
#include <memory>
#include <string>

#include "engine/core/LifeTable.h"

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() { LifeTable::Release(life_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // True once the object's destruction has run (its memory lives on until the end of the
  // frame, so late readers see a dead object rather than freed memory).
  bool IsDestroyed() const { return destroyed_; }
  // True from a Destroy call until the destruction runs at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }
  // Current until the object is destroyed (what Ref checks).
  LifeTable::Key lifeKey() const { return life_; }

 protected:
  Object() = default;
  explicit Object(std::string name) : name_(std::move(name)) {}

 private:
  friend class World;
  void MarkDestroyed() {
    destroyed_ = true;
    destroyPending_ = false;
    LifeTable::Release(life_);
  }

  std::string name_;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  LifeTable::Key life_ = LifeTable::Acquire();
};

}  // namespace engine
