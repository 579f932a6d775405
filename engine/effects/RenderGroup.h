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
  // The renderers it claimed that are still there.
  template <class Visit>
  void ForEachMember(Visit&& visit) const {
    // Drawing a part waits mostly on its renderer's memory: ask for the next ones early.
    constexpr size_t kAhead = 2;
    for (size_t i = 0; i < members_.size(); ++i) {
      if (i + kAhead < members_.size()) __builtin_prefetch(members_[i + kAhead]);
      visit(*members_[i]);
    }
  }

  // The sphere in world space: its centre and radius.
  glm::vec3 WorldCenter() const;
  float WorldRadius() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class MeshRenderer;
  // A member going first (or to another group) leaves the list.
  void Drop(const MeshRenderer& renderer);

  // Plain pointers both ways, read for every drawn part of every frame: a member going first
  // leaves this list, a group going first lets go of its members.
  std::vector<MeshRenderer*> members_;
};

}  // namespace engine
