#pragma once
// Asks for a whole object's cache lines ahead of use (engine-private). The navigation service
// walks thousands of agents and their transforms, scattered over the heap, once or twice a
// step; a miss each would leave the loop waiting on memory most of the time.
#include <cstddef>

namespace engine {

template <class T>
inline void PrefetchObject(const T* object) {
  constexpr size_t kLine = 64;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (size_t offset = 0; offset < sizeof(T); offset += kLine) __builtin_prefetch(bytes + offset);
}

}  // namespace engine
