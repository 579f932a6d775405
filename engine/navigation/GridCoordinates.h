#pragma once
// Float-to-cell conversion for the navigation grids (engine-private): the hot loops convert a
// few positions per agent and step, and std::floor is a library call without SSE4.1.
namespace engine {

inline int FloorToInt(float value) {
  const int truncated = static_cast<int>(value);
  return truncated - (value < static_cast<float>(truncated) ? 1 : 0);
}

}  // namespace engine
