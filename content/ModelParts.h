#pragma once
// Building blocks of the game's models: empty nodes and coloured mesh parts under a parent.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/effects/Mesh.h"

namespace content {

engine::SceneObject& Node(const std::string& name, engine::SceneObject& parent, glm::vec3 position);
// A mesh part with a solid material of its own colour.
engine::SceneObject& Part(const std::string& name, engine::SceneObject& parent,
                          engine::MeshHandle mesh, const glm::vec4& color, glm::vec3 position);

}  // namespace content
