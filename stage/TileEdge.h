#pragma once
// An editing aid that varies the look of ground tiles: each tile edge takes one of a few
// meshes at random. Nothing calls it during play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/effects/Mesh.h"

class TileEdge : public engine::Component {
 public:
  // --- set with the scene ---
  std::vector<engine::MeshHandle> tileEdgeMeshs;

  // With more than one mesh to choose from, gives this object's renderer a random one of them
  // and logs "Replaced"; otherwise leaves it alone.
  void ReplaceMesh();
  // ReplaceMesh on every TileEdge of the scene, then logs "Replaced all tile".
  static void RandomAllTile();
};
