#pragma once
// What the frame builder reads to draw one mesh renderer, copied out of it and its mesh and kept where the
// frame builder walks (its group's member list, or the list of parts on their own): a walk
// then reads a short row per part instead of the renderer, and can ask for the transform,
// mesh and material of the parts ahead early, since drawing a part waits mostly on memory.
// The renderer rewrites its row whenever its mesh, first material or drawing state changes.
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"

namespace engine {

class Mesh;
class Material;
class MeshRenderer;

struct DrawnPart {
  // The mesh as drawn: its unit shape, the scale from that to the mesh, and half its diagonal
  // (a mesh never changes, so these hold until the renderer is given another).
  const Mesh* unitMesh = nullptr;  // null: no mesh
  glm::vec3 unitScale{1.0f};
  float reach = 0.0f;
  const Material* material = nullptr;  // null: the default material
  const Transform* transform = nullptr;
  MeshRenderer* renderer = nullptr;
  bool drawn = false;  // enabled on an active object

  // Asks for the memory a draw of this part reads: the whole transform (its world pose, the
  // flag saying whether that is up to date, and the local pose and parent it comes from) and
  // the material's colour.
  void Prefetch() const {
    PrefetchObject(transform);
    if (material) __builtin_prefetch(reinterpret_cast<const char*>(material) + 32);
  }
};

}  // namespace engine
