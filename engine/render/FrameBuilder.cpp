/*
 * Turns one view of the scene into flat arrays ready for drawing. Build clears the last frame,
 * gathers meshes, particles, ribbons and shadows, then closes the opaque batches and emits the
 * transparent draws. See-through things wait in pending lists, each with one entry in items_ that
 * holds its depth, kind and index; sorting moves just those entries, and the emit step copies the
 * data out in the sorted order. The pending and scratch vectors are members that get cleared, not
 * rebuilt, so their capacity carries over from frame to frame.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsService.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/RenderGroup.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/RenderScene.h"

namespace engine {
namespace {

// Alpha this close to 1 still draws in the opaque pass.
constexpr float kOpaqueAlpha = 0.995f;

const Material& DefaultMaterial() {
  // Built on first use and shared by the parts that have no material of their own.
  static const Material material("Default");
  return material;
}

// Takes the longest of the three basis columns, so a sphere grown by it still covers an unevenly
// stretched model: scales (1, 3, 2) give 3.
float LargestScale(const glm::mat4& model) {
  return std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                             glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                             glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
}

// Scaling the columns equals multiplying by a scale matrix on the right, so the unit mesh is sized
// in its own space before the object's rotation and position apply. Column 3, the translation,
// stays as it is.
glm::mat4 WithUnitScale(glm::mat4 model, const glm::vec3& scale) {
  model[0] *= scale.x;
  model[1] *= scale.y;
  model[2] *= scale.z;
  return model;
}

}  // namespace

ViewInfo ViewInfo::Of(const Camera& camera) {
  ViewInfo view;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  const Transform& transform = camera.transform();
  view.position = transform.position();
  view.forward = transform.forward();
  view.right = transform.right();
  view.up = transform.up();
  // Has to follow viewProjection, as the planes come from it. A later change to that matrix needs
  // another call, because MaySee goes on using the stored planes.
  view.PreparePlanes();
  return view;
}

namespace {

// The six clip planes straight from the view-projection rows (left, right, bottom, top, near,
// far), normalised; a degenerate one comes out all zero and never culls.
std::array<glm::vec4, 6> ClipPlanes(const glm::mat4& m) {
  std::array<glm::vec4, 6> planes{};
  // glm indexes by column first, so a row is collected across the four columns. A point is inside
  // while -w <= x <= w, which gives row3 + row >= 0 and row3 - row >= 0, and likewise for y and z.
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  for (int axis = 0; axis < 3; ++axis) {
    const glm::vec4 row(m[0][axis], m[1][axis], m[2][axis], m[3][axis]);
    for (int side = 0; side < 2; ++side) {
      const glm::vec4 plane = side == 0 ? row3 + row : row3 - row;
      const float length = glm::length(glm::vec3(plane));
      // Dividing by the normal's length turns the plane value into a world distance, which MaySee
      // can compare with a radius.
      planes[static_cast<size_t>(2 * axis + side)] = length > 0.0f ? plane / length : glm::vec4(0);
    }
  }
  return planes;
}

}  // namespace

void ViewInfo::PreparePlanes() {
  planes_ = ClipPlanes(viewProjection);
  planesReady_ = true;
}

bool ViewInfo::MaySee(const glm::vec3& center, float radius) const {
  const std::array<glm::vec4, 6> planes = planesReady_ ? planes_ : ClipPlanes(viewProjection);
  for (const glm::vec4& plane : planes) {
    // Rejects a sphere only when it is wholly behind a single plane: with radius 2, a distance of
    // -1.5 passes and -2.5 fails. A sphere just past a corner of the view may therefore still
    // pass, which costs a draw but loses nothing visible.
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
  }
  return true;
}

int SceneDrawCalls(const BuiltFrame& frame) {
  int draws = 1;  // the sky
  // This count has to stay in step with the renderer, which spends one call on a flat or shared
  // batch and two on a batch with a separate hull pass.
  for (const DrawBatch& batch : frame.opaque.batches()) draws += DrawsOf(batch);
  if (!frame.shadows.empty()) ++draws;
  return draws + static_cast<int>(frame.transparentDraws.size());
}

void FrameBuilder::Build(const ViewInfo& view, EffectsService* effects, RenderSceneService* scene) {
  // Everything is emptied up front because a null service skips its gather steps, and its lists
  // must then come out empty instead of showing the last frame again.
  frame_.opaque.Clear();
  frame_.transparentDraws.clear();
  frame_.transparentInstances.clear();
  frame_.particles.clear();
  frame_.ribbonVertices.clear();
  frame_.shadows.clear();
  frame_.culledMeshes = 0;
  items_.clear();
  pendingMeshes_.clear();
  pendingParticleData_.clear();
  pendingParticles_.clear();
  pendingRibbonData_.clear();
  pendingRibbons_.clear();

  if (effects) {
    GatherMeshes(view, *effects);
    GatherParticles(view, *effects);
    GatherRibbons(view, *effects);
  }
  if (scene) GatherShadows(view, *scene);
  // Waits until the gathering is over, as GatherMesh adds to these batches one part at a time.
  frame_.opaque.Finish();
  EmitTransparentDraws(view);
}

void FrameBuilder::GatherMeshes(const ViewInfo& view, EffectsService& effects) {
  // A whole model first: off screen, none of its parts is looked at.
  effects.renderGroups().Scan([&](const RenderGroup& group) {
    if (!view.MaySee(group.WorldCenter(), group.WorldRadius())) {
      // Counts parts and not groups, to agree with the single steps in GatherMesh.
      frame_.culledMeshes += group.memberCount();
      return;
    }
    group.ForEachDrawnMember([&](const DrawnPart& part) { GatherMesh(view, part); });
  });
  effects.ungroupedMeshRenderers().Scan([&](const DrawnPart& part) {
    if (part.drawn) GatherMesh(view, part);
  });
}

void FrameBuilder::GatherMesh(const ViewInfo& view, const DrawnPart& part) {
  const Mesh* mesh = part.unitMesh;
  if (!mesh) return;
  const Material& material = part.material ? *part.material : DefaultMaterial();
  const glm::mat4 model = part.transform->localToWorldMatrix();
  const glm::vec3 center(model[3]);
  // The model's origin serves as the centre for culling and, further down, for depth sorting.
  if (!view.MaySee(center, part.reach * LargestScale(model))) {
    ++frame_.culledMeshes;
    return;
  }
  // Three outcomes by alpha: 0.997 goes to the opaque batches, 0.5 is queued for sorting, and 0 is
  // dropped, so it costs neither an instance nor a draw.
  if (material.color.a >= kOpaqueAlpha) {
    frame_.opaque.Add(*mesh, material, WithUnitScale(model, part.unitScale), material.color);
    return;
  }
  if (material.color.a <= 0.0f) return;
  const BatchKey key = BatchKeyOf(*mesh, material);
  // The item notes the index that the next push_back will fill, so the two pushes must stay in
  // this order.
  items_.push_back({ViewDepth(center, view.position, view.forward), TransparentKind::Mesh,
                    BatchKeyHash()(key), static_cast<uint32_t>(pendingMeshes_.size())});
  pendingMeshes_.push_back({mesh, key, {WithUnitScale(model, part.unitScale), material.color}});
}

void FrameBuilder::GatherParticles(const ViewInfo& view, EffectsService& effects) {
  effects.particleEffects().Scan([&](ParticleEffect& effect) {
    if (effect.particleCount() == 0 || !effect.isActiveAndEnabled()) return;
    const glm::mat4 toWorld = effect.simulationToWorld();
    const auto first = static_cast<uint32_t>(pendingParticleData_.size());
    glm::vec3 sum(0.0f);
    for (const Particle& particle : effect.particles()) {
      if (particle.color.a <= 0.0f || particle.size <= 0.0f) continue;
      const glm::vec3 world(toWorld * glm::vec4(particle.position, 1.0f));
      pendingParticleData_.push_back({glm::vec4(world, particle.size), particle.color});
      sum += world;
    }
    // Invisible particles were skipped, so the length comes from how far the data grew, not from
    // particleCount(). Leaving on zero also keeps the division below defined.
    const auto count = static_cast<uint32_t>(pendingParticleData_.size()) - first;
    if (count == 0) return;
    // The whole effect sorts as one item, placed at the mean position of its visible particles.
    const glm::vec3 middle = sum / static_cast<float>(count);
    items_.push_back({ViewDepth(middle, view.position, view.forward), TransparentKind::Particles, 0,
                      static_cast<uint32_t>(pendingParticles_.size())});
    pendingParticles_.push_back({first, count});
  });
}

void FrameBuilder::GatherRibbons(const ViewInfo& view, EffectsService& effects) {
  // Shared by trails and lines: turns whatever points_, widths_ and colors_ hold at the call into
  // one pending strip. A single point makes no vertices and queues nothing; three points make two
  // segments, so 12 vertices.
  const auto queue = [&] {
    const auto first = static_cast<uint32_t>(pendingRibbonData_.size());
    AppendRibbon(view, points_, widths_, colors_, pendingRibbonData_);
    const auto count = static_cast<uint32_t>(pendingRibbonData_.size()) - first;
    if (count == 0) return;
    glm::vec3 sum(0.0f);
    for (const glm::vec3& point : points_) sum += point;
    const glm::vec3 middle = sum / static_cast<float>(points_.size());
    items_.push_back({ViewDepth(middle, view.position, view.forward), TransparentKind::Ribbon, 0,
                      static_cast<uint32_t>(pendingRibbons_.size())});
    pendingRibbons_.push_back({first, count});
  };
  effects.trails().Scan([&](TrailRenderer& trail) {
    if (trail.positionCount() == 0 || !trail.isActiveAndEnabled()) return;
    points_.clear();
    widths_.clear();
    colors_.clear();
    // Head first: the transform now, then the laid points newest to oldest.
    const float lifetime = std::max(trail.time, 1e-4f);
    // The moving head gets a point of its own, so the ribbon reaches the object even when the
    // newest laid point lies behind it.
    points_.push_back(trail.transform().position());
    widths_.push_back(trail.WidthAt(0.0f));
    colors_.push_back(trail.ColorAt(0.0f));
    const auto points = trail.points();
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
      // Width and colour follow a point's age, not its distance along the trail: age 0.3 with a
      // time of 0.6 gives 0.5, and older points stop at 1. The floor on lifetime prevents a
      // division by zero.
      const float along = std::min(point->age / lifetime, 1.0f);
      points_.push_back(point->position);
      widths_.push_back(trail.WidthAt(along));
      colors_.push_back(trail.ColorAt(along));
    }
    queue();
  });
  effects.lines().Scan([&](LineRenderer& line) {
    // At least two points are needed to draw a segment, and they keep `last` at 1 or more for the
    // division below.
    if (line.positionCount() < 2 || !line.isActiveAndEnabled()) return;
    points_.clear();
    widths_.clear();
    colors_.clear();
    const int last = line.positionCount() - 1;
    for (int i = 0; i <= last; ++i) {
      // Steps evenly by index whatever the spacing: four points get 0, 1/3, 2/3 and 1.
      const float along = static_cast<float>(i) / static_cast<float>(last);
      points_.push_back(line.WorldPosition(i));
      widths_.push_back(line.startWidth + (line.endWidth - line.startWidth) * along);
      colors_.push_back(glm::mix(line.startColor, line.endColor, along));
    }
    queue();
  });
}

void FrameBuilder::GatherShadows(const ViewInfo& view, RenderSceneService& scene) {
  scene.blobShadows().Scan([&](const BlobShadow& shadow) {
    const BlobShadow::Placement placement = shadow.Place();
    if (placement.radius <= 0.0f || placement.opacity <= 0.0f) return;
    if (!view.MaySee(placement.center, placement.radius)) return;
    frame_.shadows.push_back({glm::vec4(placement.center, placement.radius), placement.opacity});
  });
}

void FrameBuilder::EmitTransparentDraws(const ViewInfo& view) {
  SortBackToFront(items_);
  // Particles go last, in one draw: every effect shares the particle shader, and a big fight
  // scatters effects between the see-through patches and domes at every depth, which would
  // split them into a draw each. Soft sparks drawn over a patch behind them look no different.
  std::stable_partition(items_.begin(), items_.end(), [](const TransparentItem& item) {
    // The partition is stable, so both halves keep the back-to-front order just sorted.
    return item.kind != TransparentKind::Particles;
  });
  // Merging follows the reordering, since only items that now lie side by side can join in one
  // draw.
  for (const TransparentRun& run : MergeAdjacentRuns(items_)) {
    const TransparentItem& head = items_[run.first];
    TransparentDraw draw;
    draw.kind = head.kind;
    switch (head.kind) {
      case TransparentKind::Mesh: {
        const PendingMesh& first = pendingMeshes_[head.index];
        draw.mesh = first.mesh;
        draw.key = first.key;
        // Marks where this run starts in the shared array. The instances are then copied in sorted
        // order without gaps, because one instanced draw reads a single unbroken range.
        draw.first = static_cast<uint32_t>(frame_.transparentInstances.size());
        for (size_t i = run.first; i < run.first + run.count; ++i) {
          frame_.transparentInstances.push_back(pendingMeshes_[items_[i].index].instance);
        }
        draw.count = static_cast<uint32_t>(run.count);
        break;
      }
      case TransparentKind::Particles: {
        draw.first = static_cast<uint32_t>(frame_.particles.size());
        for (size_t i = run.first; i < run.first + run.count; ++i) {
          const PendingParticles& range = pendingParticles_[items_[i].index];
          frame_.particles.insert(frame_.particles.end(),
                                  pendingParticleData_.begin() + range.first,
                                  pendingParticleData_.begin() + range.first + range.count);
        }
        // Neighbouring effects share one draw, so their particles are sorted together.
        SortParticlesBackToFront(view, draw.first);
        draw.count = static_cast<uint32_t>(frame_.particles.size()) - draw.first;
        break;
      }
      case TransparentKind::Ribbon: {
        draw.first = static_cast<uint32_t>(frame_.ribbonVertices.size());
        for (size_t i = run.first; i < run.first + run.count; ++i) {
          const PendingRibbon& range = pendingRibbons_[items_[i].index];
          frame_.ribbonVertices.insert(frame_.ribbonVertices.end(),
                                       pendingRibbonData_.begin() + range.first,
                                       pendingRibbonData_.begin() + range.first + range.count);
        }
        // Ribbons differ in length, so the count is what the run added to the array, in vertices.
        draw.count = static_cast<uint32_t>(frame_.ribbonVertices.size()) - draw.first;
        break;
      }
    }
    frame_.transparentDraws.push_back(draw);
  }
}

void FrameBuilder::SortParticlesBackToFront(const ViewInfo& view, uint32_t first) {
  // Each depth is worked out once; ties keep their gathered order, as a stable sort would.
  particleOrder_.clear();
  for (uint32_t i = first; i < frame_.particles.size(); ++i) {
    // The stored index refers to the whole particle array, not to an offset from `first`.
    particleOrder_.push_back(
        {ViewDepth(glm::vec3(frame_.particles[i].positionSize), view.position, view.forward), i});
  }
  std::sort(particleOrder_.begin(), particleOrder_.end(),
            [](const DepthOrder& a, const DepthOrder& b) {
              return a.depth > b.depth || (a.depth == b.depth && a.index < b.index);
            });
  sortedParticles_.clear();
  for (const DepthOrder& order : particleOrder_)
    sortedParticles_.push_back(frame_.particles[order.index]);
  // The reordered particles were collected in a second vector first; moving them in place would
  // overwrite some that are still to be read.
  std::copy(sortedParticles_.begin(), sortedParticles_.end(), frame_.particles.begin() + first);
}

void FrameBuilder::AppendRibbon(const ViewInfo& view, const std::vector<glm::vec3>& points,
                                const std::vector<float>& widths,
                                const std::vector<glm::vec4>& colors,
                                std::vector<RibbonVertex>& out) {
  const size_t count = points.size();
  if (count < 2) return;
  std::vector<glm::vec3> sides(count);
  for (size_t i = 0; i < count; ++i) {
    // Uses both neighbours inside the strip and the one there is at either end: of four points,
    // point 0 takes 1 - 0, point 2 takes 3 - 1, and point 3 takes 3 - 2.
    const glm::vec3 tangent = points[std::min(i + 1, count - 1)] - points[i > 0 ? i - 1 : 0];
    glm::vec3 side = glm::cross(tangent, view.position - points[i]);
    // Seen end-on the strip has no sensible side; the camera's right keeps it visible.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : view.right;
    // Half the width goes to each side of the point, so the strip is widths[i] across.
    sides[i] = side * (0.5f * widths[i]);
  }
  for (size_t i = 0; i + 1 < count; ++i) {
    // a and b are the two edges at this point, c and d those at the next. Neighbouring segments
    // reuse the same sides, so they meet without a gap at bends.
    const RibbonVertex a{points[i] - sides[i], colors[i]};
    const RibbonVertex b{points[i] + sides[i], colors[i]};
    const RibbonVertex c{points[i + 1] - sides[i + 1], colors[i + 1]};
    const RibbonVertex d{points[i + 1] + sides[i + 1], colors[i + 1]};
    out.insert(out.end(), {a, b, c, b, d, c});
  }
}

}  // namespace engine
