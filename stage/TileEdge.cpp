/*
 * Gives tile edges random meshes, one object at a time or across the current world.
 */
#include "stage/TileEdge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/MeshRenderer.h"
#include "foundations/Helpers/ArrayExtensions.h"

void TileEdge::ReplaceMesh() {
  if (tileEdgeMeshs.size() <= 1) return;
  auto* renderer = sceneObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  renderer->SetMesh(Tarn::Helpers::ArrayExtensions::GetRandomElement(tileEdgeMeshs));
  engine::Log::Info("Replaced");
}

void TileEdge::RandomAllTile() {
  // Tiles that ReplaceMesh leaves alone are passed over silently, so the closing log line appears
  // even when no mesh changed.
  for (engine::SceneObject* object : engine::CurrentWorld().Objects()) {
    for (TileEdge* tile : object->GetComponents<TileEdge>()) tile->ReplaceMesh();
  }
  engine::Log::Info("Replaced all tile");
}
