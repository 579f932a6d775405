#pragma once
// One bounding sphere for the mesh renderers of a whole model (an enemy's body, face, feet and
// hidden looks): the frame builder tests it once per frame, and when it is out of view none of
// the model's parts is looked at. Adopt() claims the renderers at and below the group's object
// as they are when it is called; parts added later are tested on their own. The frame builder
// walks the enabled groups and then only the parts of those in view, so a crowd off screen
// costs one test per model, never a look at each part; a disabled group draws none of its
// parts (its object is inactive then, and so are they).
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"
#include "engine/effects/DrawnPart.h"

namespace engine {

class MeshRenderer;

class RenderGroup : public Component {
 public:
  ~RenderGroup() override;

  // The sphere in the object's own space: it must hold every part in every pose.
  glm::vec3 center{0.0f};
  float radius = 1.0f;

  void Adopt();
  size_t memberCount() const { return members_.size(); }
  // The rows of the renderers it claimed that are still there and drawn, in the order they
  // were claimed.
  template <class Visit>
  void ForEachDrawnMember(Visit&& visit) const {
    VisitPrefetchingAhead<2>(
        members_, [](const DrawnPart& part) { part.Prefetch(); },
        [&](const DrawnPart& part) {
          if (part.drawn) visit(part);
        });
  }

  // The sphere in world space: its centre and radius.
  glm::vec3 WorldCenter() const;
  float WorldRadius() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class MeshRenderer;
  template <class>
  friend class PlacedComponentList;
  // A member going first (or to another group) leaves the list.
  void Drop(const MeshRenderer& renderer);
  // A member's mesh, material or drawing state changed.
  void Refresh(const MeshRenderer& renderer);

  // Plain pointers both ways, read for every drawn part of every frame: a member going first
  // leaves this list, a group going first lets go of its members. Each member knows its row.
  std::vector<DrawnPart> members_;
  size_t listIndex_ = static_cast<size_t>(-1);  // in the service's list of groups
};

}  // namespace engine
