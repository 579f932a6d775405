#pragma once
// Gathers one frame for the renderer on the CPU: opaque instance batches, the transparent
// things in back-to-front draws, particle billboards, trail and line ribbons and blob
// shadows. It reads the scene only, so it works (and is tested) without a GL context.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderQueue.h"

namespace engine {

class EffectsService;
class RenderSceneService;
class Camera;
class MeshRenderer;
struct DrawnPart;

struct ViewInfo {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};

  static ViewInfo Of(const Camera& camera);
  // False when a sphere lies wholly outside the view.
  bool MaySee(const glm::vec3& center, float radius) const;
  // Takes the clip planes from viewProjection once, for the many MaySee calls of a frame
  // (Of does it; a view filled in by hand is read afresh on every call until then).
  void PreparePlanes();

 private:
  std::array<glm::vec4, 6> planes_{};  // a x + b y + c z + d >= 0 inside, (a, b, c) unit
  bool planesReady_ = false;
};

struct ParticleInstance {
  glm::vec4 positionSize{0.0f};  // world position, diameter
  glm::vec4 color{1.0f};
};

struct RibbonVertex {
  glm::vec3 position{0.0f};
  glm::vec4 color{1.0f};
};

struct ShadowInstance {
  glm::vec4 centerRadius{0.0f};
  float opacity = 0;
};

// One draw of the transparent pass: `count` elements of the kind's stream from `first`
// (instances for meshes and particles, vertices for ribbons).
struct TransparentDraw {
  TransparentKind kind = TransparentKind::Mesh;
  const Mesh* mesh = nullptr;
  BatchKey key;
  uint32_t first = 0;
  uint32_t count = 0;
};

struct BuiltFrame {
  InstanceBatcher opaque;
  std::vector<TransparentDraw> transparentDraws;
  std::vector<InstanceData> transparentInstances;
  std::vector<ParticleInstance> particles;
  std::vector<RibbonVertex> ribbonVertices;
  std::vector<ShadowInstance> shadows;
  int culledMeshes = 0;
};

// The draw calls the renderer makes for the frame's scene: the sky, the opaque batches with
// their hulls, the blob shadows and the transparent pass (the user interface comes on top).
int SceneDrawCalls(const BuiltFrame& frame);

class FrameBuilder {
 public:
  // Either service may be null (a scene without effects or shadows).
  void Build(const ViewInfo& view, EffectsService* effects, RenderSceneService* scene);
  const BuiltFrame& frame() const { return frame_; }

  // The camera-facing strip through `points` (widths and colours per point), appended as
  // triangles; fewer than two points make nothing.
  static void AppendRibbon(const ViewInfo& view, const std::vector<glm::vec3>& points,
                           const std::vector<float>& widths, const std::vector<glm::vec4>& colors,
                           std::vector<RibbonVertex>& out);

 private:
  struct PendingMesh {
    const Mesh* mesh;
    BatchKey key;
    InstanceData instance;
  };
  struct PendingRibbon {
    uint32_t first, count;
  };
  struct PendingParticles {
    uint32_t first, count;
  };
  struct DepthOrder {
    float depth;
    uint32_t index;
  };

  void GatherMeshes(const ViewInfo& view, EffectsService& effects);
  void GatherMesh(const ViewInfo& view, const DrawnPart& part);
  void GatherParticles(const ViewInfo& view, EffectsService& effects);
  void GatherRibbons(const ViewInfo& view, EffectsService& effects);
  void GatherShadows(const ViewInfo& view, RenderSceneService& scene);
  void EmitTransparentDraws(const ViewInfo& view);
  // Back to front, the particles of the frame from `first` on.
  void SortParticlesBackToFront(const ViewInfo& view, uint32_t first);

  BuiltFrame frame_;
  std::vector<TransparentItem> items_;
  std::vector<PendingMesh> pendingMeshes_;
  std::vector<ParticleInstance> pendingParticleData_;
  std::vector<PendingParticles> pendingParticles_;
  std::vector<DepthOrder> particleOrder_;
  std::vector<ParticleInstance> sortedParticles_;
  std::vector<RibbonVertex> pendingRibbonData_;
  std::vector<PendingRibbon> pendingRibbons_;
  std::vector<glm::vec3> points_;
  std::vector<float> widths_;
  std::vector<glm::vec4> colors_;
};

}  // namespace engine
