#pragma once
// A mesh handle: which procedural primitive to draw and its dimensions, centred on the
// object's origin (the plane lies in the x-z plane facing +y; upright shapes stand along y).
// Meshes never change once made; swapping an object's look means giving its renderer another
// handle.
//
// Every mesh is drawn as a shared unit shape scaled per instance: all boxes are one unit box,
// all spheres one unit sphere, and capsules and rounded boxes of the same proportions one
// shape. So content can make a mesh per object and the renderer still draws every copy of a
// kind in one batch, keyed on geometryId(). Proportions are kept to 1/1024 of the largest
// side, far below a pixel.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

enum class PrimitiveKind { Box, Sphere, Capsule, Cylinder, Cone, Plane, RoundedBox };

class Mesh {
 public:
  static std::shared_ptr<const Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 24);
  // `height` is tip to tip, caps included; never less than the diameter.
  static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                             int segments = 24);
  static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                              int segments = 24);
  static std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1.0f,
                                          int segments = 24);
  static std::shared_ptr<const Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f));
  // Corners rounded by `cornerRadius`, at most half the smallest side.
  static std::shared_ptr<const Mesh> RoundedBox(const glm::vec3& size, float cornerRadius,
                                                int segments = 4);

  PrimitiveKind kind() const { return kind_; }
  // Extents of the shape's bounding box.
  const glm::vec3& size() const { return size_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  float cornerRadius() const { return cornerRadius_; }
  // Around the circumference (or per rounded corner).
  int segments() const { return segments_; }
  // Shared by every mesh of the same unit shape; unitMesh() is that shape and unitScale()
  // stretches it to this one's dimensions.
  uint64_t geometryId() const { return unitMesh().id_; }
  const Mesh& unitMesh() const { return unit_ ? *unit_ : *this; }
  const glm::vec3& unitScale() const { return unitScale_; }
  std::string name() const;

 private:
  struct Shape {
    PrimitiveKind kind;
    glm::vec3 size;
    float radius = 0;
    float height = 0;
    float cornerRadius = 0;
    int segments = 1;
  };
  explicit Mesh(const Shape& shape);
  static std::shared_ptr<const Mesh> Make(const Shape& shape);
  // The interned unit shape of `shape` and the scale from it to `shape`.
  static std::shared_ptr<const Mesh> UnitOf(const Shape& shape, glm::vec3& scale);

  PrimitiveKind kind_;
  glm::vec3 size_;
  float radius_;
  float height_;
  float cornerRadius_;
  int segments_;
  uint64_t id_;
  std::shared_ptr<const Mesh> unit_;  // null when this is a unit shape itself
  glm::vec3 unitScale_{1.0f};
};

using MeshHandle = std::shared_ptr<const Mesh>;

}  // namespace engine
