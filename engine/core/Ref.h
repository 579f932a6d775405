#pragma once
// Weak reference to an engine object (or to an interface an engine object implements).
// It never keeps the object alive and tests false once the object has been destroyed, so
// "if the target has been destroyed" is `if (!target)`. A Ref that was never given an object
// is *empty*; a Ref whose object died is *dead*; both test false, only the first is IsEmpty().
// Transforms are parts of their scene object: hold a Ref<SceneObject> and use its transform().
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) { Reset(pointer); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)
      : object_(other.object_), target_(other.target_), pointer_(other.pointer_) {}

  void Reset(T* pointer = nullptr) {
    pointer_ = pointer;
    target_ = nullptr;
    object_.reset();
    if (!pointer) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      target_ = static_cast<Object*>(pointer);
    } else {
      // Only engine objects can be referenced; anything else stays empty.
      target_ = dynamic_cast<Object*>(pointer);
      if (!target_) {
        pointer_ = nullptr;
        return;
      }
    }
    object_ = target_->weak_from_this();
  }

  bool IsEmpty() const { return pointer_ == nullptr; }
  // The world frees objects on the main thread only, so while the weak reference has not
  // expired the object's memory is there to read: no lock (two atomic updates) is needed.
  bool IsAlive() const { return pointer_ && !object_.expired() && !target_->IsDestroyed(); }
  explicit operator bool() const { return IsAlive(); }

  // The object, or null when it is gone.
  T* get() const { return IsAlive() ? pointer_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // The identity the reference was made with, alive or not; for comparisons only.
  const T* identity() const { return pointer_; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(pointer_) == static_cast<const void*>(other.pointer_);
  }
  bool operator==(const T* other) const { return pointer_ == other; }

 private:
  template <class U>
  friend class Ref;
  std::weak_ptr<Object> object_;
  Object* target_ = nullptr;  // what object_ watches, for reading its destroyed flag
  T* pointer_ = nullptr;
};

}  // namespace engine
