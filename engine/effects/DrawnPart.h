#pragma once
// What the frame builder reads to draw one mesh renderer, copied out of it and kept where the
// frame builder walks (its group's member list, or the list of parts on their own): a walk
// then reads a short row per part instead of the renderer, and can ask for the transform,
// mesh and material of the parts ahead early, since drawing a part waits mostly on memory.
// The renderer rewrites its row whenever its mesh, first material or drawing state changes.
#include <cstddef>

#include "engine/core/Transform.h"

namespace engine {

class Mesh;
class Material;
class MeshRenderer;

// Asks for the whole of a transform: its world pose, the flag saying whether that is up to
// date, and the local pose and parent it is worked out from.
inline void PrefetchTransform(const Transform* transform) {
  const char* start = reinterpret_cast<const char*>(transform);
  for (size_t at = 0; at < sizeof(Transform); at += 64) __builtin_prefetch(start + at);
  __builtin_prefetch(start + sizeof(Transform) - 1);
}

struct DrawnPart {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null: the default material
  const Transform* transform = nullptr;
  MeshRenderer* renderer = nullptr;
  bool drawn = false;  // enabled on an active object

  // Asks for the memory a draw of this part reads (its transform's world pose, its mesh's
  // size and its material's colour).
  void Prefetch() const {
    PrefetchTransform(transform);
    __builtin_prefetch(mesh);
    if (material) __builtin_prefetch(reinterpret_cast<const char*>(material) + 32);
  }
};

}  // namespace engine
