/*
 * Checks how floor tiles swap their mesh for one from a list, singly and for the whole scene. Each
 * test builds tiles that start with the same box mesh and carry their own list of choices. After
 * the swap it reads the mesh back from the tile's renderer and looks for the message in the
 * captured log.
 */
#include "stage/TileEdge.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/MeshRenderer.h"

namespace {

struct TileEdgeTest : ::testing::Test {
  engine::Engine engine;
  // The box is not among the choices, so a tile's mesh alone tells whether it was replaced.
  engine::MeshHandle original = engine::Mesh::Box();
  std::vector<engine::MeshHandle> choices = {engine::Mesh::Sphere(), engine::Mesh::Cone(),
                                             engine::Mesh::Cylinder()};

  // The renderer gets its mesh first, so there is always a starting mesh to compare with. Each
  // tile owns its list, which is moved in.
  TileEdge& Tile(std::vector<engine::MeshHandle> meshes) {
    engine::SceneObject& object = engine::CreateObject("tile");
    object.AddComponent<engine::MeshRenderer>().SetMesh(original);
    TileEdge& tile = object.AddComponent<TileEdge>();
    tile.tileEdgeMeshs = std::move(meshes);
    return tile;
  }
  static const engine::MeshHandle& MeshOf(const TileEdge& tile) {
    return tile.sceneObject().GetComponent<engine::MeshRenderer>()->mesh();
  }
  bool IsChoice(const engine::MeshHandle& mesh) const {
    return std::find(choices.begin(), choices.end(), mesh) != choices.end();
  }
};

TEST_F(TileEdgeTest, ReplacesTheMeshOnlyWhenThereIsAChoice) {
  const struct {
    size_t meshes;
    bool replaced;
  } cases[] = {{0, false}, {1, false}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meshes);
    // Takes the first few choices. With one, the list holds only the sphere, and the tile keeps
    // its box although the two differ.
    TileEdge& tile = Tile({choices.begin(), choices.begin() + static_cast<long>(c.meshes)});
    engine::ScopedLogCapture log;
    tile.ReplaceMesh();
    EXPECT_EQ(IsChoice(MeshOf(tile)), c.replaced);
    EXPECT_EQ(MeshOf(tile) == original, !c.replaced);
    EXPECT_EQ(log.Text().find("Replaced") != std::string::npos, c.replaced);
  }
}

TEST_F(TileEdgeTest, RandomAllTileVariesEveryTileOfTheScene) {
  std::vector<TileEdge*> tiles;
  // If the draws are even and independent, twelve tiles all get the same mesh with a chance of 3
  // in 3^12, or 1 in 177147, so the check for variety hardly ever fails by luck.
  for (int i = 0; i < 12; ++i) tiles.push_back(&Tile(choices));
  engine::ScopedLogCapture log;
  TileEdge::RandomAllTile();
  for (TileEdge* tile : tiles) EXPECT_TRUE(IsChoice(MeshOf(*tile)));
  EXPECT_NE(log.Text().find("Replaced all tile"), std::string::npos);
  // Twelve tiles over three meshes: a draw that never varies would be a broken draw.
  EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(),
                          [&](TileEdge* tile) { return MeshOf(*tile) != MeshOf(*tiles[0]); }));
}

}  // namespace
