#pragma once
// One bounding sphere for the mesh renderers of a whole model (an enemy's body, face, feet and
// hidden looks): the frame builder tests it once per frame, and when it is out of view none of
// the model's parts is looked at. Adopt() claims the renderers at and below the group's object
// as they are when it is called; parts added later are tested on their own.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class MeshRenderer;

class RenderGroup : public Component {
 public:
  ~RenderGroup() override;

  // The sphere in the object's own space: it must hold every part in every pose.
  glm::vec3 center{0.0f};
  float radius = 1.0f;

  void Adopt();

  // The sphere in world space: its centre and radius.
  glm::vec3 WorldCenter() const;
  float WorldRadius() const;

  // Whether the sphere may be seen in the frame `frameStamp`: `maySee(center, radius)` is
  // asked once per frame, later calls answer from its first answer.
  template <class MaySee>
  bool Visible(std::uint64_t frameStamp, MaySee&& maySee) const {
    if (testedFrame_ != frameStamp) {
      testedFrame_ = frameStamp;
      visible_ = maySee(WorldCenter(), WorldRadius());
    }
    return visible_;
  }

 private:
  // Renderers hold a plain pointer to their group (read for every part of every frame), so a
  // group going first lets go of them.
  std::vector<Ref<MeshRenderer>> members_;
  mutable std::uint64_t testedFrame_ = 0;
  mutable bool visible_ = true;
};

}  // namespace engine
