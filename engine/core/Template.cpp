/*
 * Creates an object from a template's builder inside a construction scope, optionally places it,
 * and destroys a copy that lacks the wanted component.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneObject& Template::Instantiate(Transform* parent) const {
  World& world = CurrentWorld();
  World::ConstructionScope scope(world);
  SceneObject& root = world.CreateObject(name_, parent);
  if (build_ && *build_) (*build_)(root);
  return root;
}

SceneObject& Template::Instantiate(const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) const {
  World& world = CurrentWorld();
  // Outlives the scope opened by the inner Instantiate, so the position and rotation are set while
  // construction is still open.
  World::ConstructionScope scope(world);
  SceneObject& root = Instantiate(parent);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  return root;
}

namespace detail {
void DiscardMismatchedCopy(SceneObject& copy, const std::string& templateName) {
  Log::Error("template " + templateName + " does not carry the component asked for");
  CurrentWorld().DestroyImmediate(copy);
}
}  // namespace detail

}  // namespace engine
