#pragma once
// The renderer: draws the main camera's view of the scene into the window every frame, in its
// Render phase (service_order::kRender: after the effects and cameras have their final pose of
// the frame). Only the windowed program adds it; headless runs and tests never make one, and
// nothing in the game depends on it being there.
//
// A frame: sky gradient; opaque meshes in instanced batches (one draw per mesh and texture);
// their outline hulls; blob shadows (one draw); the transparent things back to front
// (see-through meshes, particles, trails, lines; neighbours of a kind share a draw); the user
// interface on top. The look is toon-like: two soft light bands, hemisphere ambient and a rim.
#include <memory>

#include "engine/core/EngineService.h"
#include "engine/ui/RgbaImage.h"

namespace engine {

class Window;
class GlRenderer;
class FrameBuilder;

struct RenderStats {
  int drawCalls = 0;
  int batches = 0;    // opaque instanced batches
  int instances = 0;  // opaque and transparent mesh instances drawn
  int culled = 0;     // meshes outside the view
  int particles = 0;
  double buildMilliseconds = 0;  // gathering, batching and sorting the scene on the CPU
  // Building plus handing the draws to GL (with a software GL this includes waiting for the
  // rasteriser to finish with last frame's buffers).
  double cpuMilliseconds = 0;
};

class RenderService : public EngineService {
 public:
  // Needs the window's GL context current. Throws std::runtime_error when a GL function or a
  // shader is missing.
  explicit RenderService(Window& window);
  ~RenderService() override;

  int order() const override { return service_order::kRender; }
  void Render() override;
  void Shutdown() override;

  const RenderStats& lastFrame() const { return stats_; }
  // The picture the last Render drew (read before the window swaps its buffers).
  RgbaImage CaptureFrame();

 private:
  void FollowScreenSize();

  Window& window_;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<FrameBuilder> builder_;
  RenderStats stats_;
};

}  // namespace engine
