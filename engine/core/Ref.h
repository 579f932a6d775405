#pragma once
// Weak reference to an engine object (or to an interface an engine object implements).
// It never keeps the object alive and tests false once the object has been destroyed, so
// "if the target has been destroyed" is `if (!target)`. A Ref that was never given an object
// is *empty*; a Ref whose object died is *dead*; both test false, only the first is IsEmpty().
// Transforms are parts of their scene object: hold a Ref<SceneObject> and use its transform().
#include <type_traits>

#include "engine/core/LifeTable.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) { Reset(pointer); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.life_), pointer_(other.pointer_) {}

  void Reset(T* pointer = nullptr) {
    pointer_ = pointer;
    life_ = {};
    if (!pointer) return;
    const Object* target = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      target = static_cast<const Object*>(pointer);
    } else {
      // Only engine objects can be referenced; anything else stays empty.
      target = dynamic_cast<const Object*>(pointer);
      if (!target) {
        pointer_ = nullptr;
        return;
      }
    }
    life_ = target->lifeKey();
  }

  bool IsEmpty() const { return pointer_ == nullptr; }
  // Asks the life table, never the object: the object's memory may be gone.
  bool IsAlive() const { return pointer_ && LifeTable::IsCurrent(life_); }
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
  LifeTable::Key life_;
  T* pointer_ = nullptr;
};

}  // namespace engine
