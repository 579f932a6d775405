#pragma once
// Asking for memory ahead of use (engine-private). The engine's per-frame walks (navigation
// agents, drawn parts, render groups) visit thousands of objects scattered over the heap; a
// cache miss each would leave the loop waiting on memory most of the time.
#include <algorithm>
#include <cstddef>

namespace engine {

// Asks for every cache line of one object, the last one included when it starts mid-line.
template <class T>
inline void PrefetchObject(const T* object) {
  constexpr size_t kLine = 64;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (size_t offset = 0; offset < sizeof(T); offset += kLine) __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + sizeof(T) - 1);
}

// Visits the rows in order, asking for the memory of the row `kAhead` places on while one is
// visited, so that row's misses overlap the work on the ones before it.
template <size_t kAhead, class Rows, class Prefetch, class Visit>
inline void VisitPrefetchingAhead(const Rows& rows, Prefetch&& prefetch, Visit&& visit) {
  const size_t count = rows.size();
  for (size_t i = 0; i < std::min(kAhead, count); ++i) prefetch(rows[i]);
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) prefetch(rows[i + kAhead]);
    visit(rows[i]);
  }
}

}  // namespace engine
