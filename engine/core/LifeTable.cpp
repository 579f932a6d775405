#include "engine/core/LifeTable.h"

namespace engine {
namespace {

struct Slots {
  std::vector<uint32_t> generations{0};  // slot 0 is the never-current one
  std::vector<uint32_t> free;
};

// Never freed: objects living in statics may go after every other static.
Slots& TheSlots() {
  static Slots* slots = new Slots();
  return *slots;
}

}  // namespace

LifeTable::Key LifeTable::Acquire() {
  Slots& slots = TheSlots();
  uint32_t slot;
  if (!slots.free.empty()) {
    slot = slots.free.back();
    slots.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.generations.size());
    slots.generations.push_back(1);
    generations_ = slots.generations.data();
  }
  return {slot, slots.generations[slot]};
}

void LifeTable::Release(Key key) {
  Slots& slots = TheSlots();
  if (key.slot == 0 || slots.generations[key.slot] != key.generation) return;
  ++slots.generations[key.slot];
  slots.free.push_back(key.slot);
}

}  // namespace engine
