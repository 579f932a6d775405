#pragma once
// One generation number per live object, in one dense table, so a Ref can tell whether its
// object still lives without touching the object or its shared count: the table stays in cache
// where thousands of scattered objects do not. A slot's generation moves on when its object is
// destroyed, which outdates every key made for it. Main thread only, like the objects.
#include <cstdint>
#include <vector>

namespace engine {

class LifeTable {
 public:
  struct Key {
    uint32_t slot = 0;
    uint32_t generation = 1;  // slot 0 stays at generation 0: a default key is never current
  };

  // A slot for a new object; its key stays current until the slot is released.
  static Key Acquire();
  static void Release(Key key);
  static bool IsCurrent(Key key) { return generations_[key.slot] == key.generation; }

 private:
  static inline uint32_t reserved_[1] = {0};
  static inline uint32_t* generations_ = reserved_;
};

}  // namespace engine
