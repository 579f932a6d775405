#pragma once
// The hand-back side of Pool<T>. A pooled object knows when it has finished its work (a
// pickup collected, a projectile spent, an enemy dead); the pool asks it, and it answers by
// giving itself back:
//
//   void CheckAvailable(Tarn::Helpers::PoolBase& pool) override {
//     if (isAvailable) pool.SetObjectAvailable(*this);
//   }
//
// Pools of every element type share PoolBase, so one override serves whichever pool holds
// the object (a virtual member cannot be a template).
#include "engine/core/Object.h"

namespace Tarn::Helpers {

class PoolBase {
 public:
  virtual ~PoolBase() = default;
  // Gives back an object this pool handed out (compared by identity).
  virtual void SetObjectAvailable(engine::Object& obj) = 0;
};

class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  // Calls pool.SetObjectAvailable(*this) when finished; otherwise does nothing.
  virtual void CheckAvailable(PoolBase& pool) = 0;
};

}  // namespace Tarn::Helpers
