/*
 * Creates named child objects under a parent; a part is such a node with a mesh renderer added.
 */
#include "content/ModelParts.h"

#include <memory>
#include <utility>

#include "content/SandboxLook.h"
#include "engine/core/Engine.h"
#include "engine/effects/Material.h"
#include "engine/effects/MeshRenderer.h"

namespace content {

engine::SceneObject& Node(const std::string& name, engine::SceneObject& parent,
                          glm::vec3 position) {
  engine::SceneObject& node = engine::CreateObject(name, &parent.transform());
  // The position is relative to the parent, so the node moves along with it.
  node.transform().SetLocalPosition(position);
  return node;
}

engine::SceneObject& Part(const std::string& name, engine::SceneObject& parent,
                          engine::MeshHandle mesh, const glm::vec4& color, glm::vec3 position) {
  engine::SceneObject& part = Node(name, parent, position);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  // Each call allocates its own material, so no two parts share one.
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(SolidMaterial(name, color)));
  return part;
}

}  // namespace content
