/*
 * Runs one frame from start to end: it matches the screen size, lets FrameBuilder gather what the
 * main camera sees, hands the result to GlRenderer, then draws the user interface over it. Scene,
 * effects and interface are each optional and looked up anew every frame. The constructor must
 * succeed before any GL call, and Shutdown ends drawing for good.
 */
#include "engine/render/RenderService.h"

#include <chrono>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/effects/EffectsService.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Gl.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/UserInterface.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// Takes the scene's sun if there is one, otherwise the environment's default. Lights store the way
// light travels while shading wants the way towards it, hence the negation: travel (0, -1, 0)
// becomes (0, 1, 0). A zero vector cannot be normalized and falls back to straight up.
SceneLighting LightingOf(const RenderSceneService* scene, const Environment& environment) {
  SceneLighting lighting;
  glm::vec3 travel = environment.defaultSunDirection;
  lighting.lightColor = environment.defaultSunColor;
  if (const DirectionalLight* sun = scene ? scene->sun() : nullptr) {
    travel = sun->direction();
    lighting.lightColor = sun->color * sun->intensity;
  }
  lighting.toLight = glm::length(travel) > 0 ? -glm::normalize(travel) : glm::vec3(0, 1, 0);
  return lighting;
}

}  // namespace

RenderService::RenderService(Window& window) : window_(window) {
  std::string missing;
  // The GL entry points have to be loaded before GlRenderer is constructed, as it relies on them.
  if (!gl::Load(window.procLoader(), &missing)) {
    throw std::runtime_error("OpenGL 3.3 functions missing: " + missing);
  }
  gl_ = std::make_unique<GlRenderer>();
  builder_ = std::make_unique<FrameBuilder>();
}

// Defaulted here because the unique_ptr members need the complete GlRenderer and FrameBuilder
// types to delete them, and the header only declares those.
RenderService::~RenderService() = default;

void RenderService::Shutdown() {
  // GPU objects go while the window's context still exists.
  gl_.reset();
}

void RenderService::FollowScreenSize() {
  // The program sets these on every resize before the frame; this only catches a size
  // change that came from elsewhere (a fullscreen switch by the system), for the next frame.
  const glm::ivec2 size = window_.drawableSize();
  CameraService& cameras = Cameras();
  if (cameras.screenSize() != size) cameras.SetScreenSize(size);
  auto* ui = Engine::Current().FindService<UserInterfaceService>();
  if (ui && ui->screenSize() != size) ui->SetScreenSize(size);
}

void RenderService::Render() {
  // After Shutdown there is nothing to draw with, and stats_ keeps the values of the last drawn
  // frame.
  if (!gl_) return;
  const auto start = std::chrono::steady_clock::now();
  FollowScreenSize();
  const RenderSceneService* scene = Engine::Current().FindService<RenderSceneService>();
  const Environment environment = scene ? scene->environment : Environment{};
  gl_->BeginFrame(window_.drawableSize(), environment);

  // Cleared first so that a frame without a main camera reports no batches or particles instead of
  // the previous ones.
  stats_ = {};
  if (const Camera* camera = Camera::main()) {
    const auto buildStart = std::chrono::steady_clock::now();
    const ViewInfo view = ViewInfo::Of(*camera);
    // Found, never added: adding a service now would disturb the engine's walk of them.
    builder_->Build(view, Engine::Current().FindService<EffectsService>(),
                    Engine::Current().FindService<RenderSceneService>());
    const BuiltFrame& frame = builder_->frame();
    stats_.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart)
            .count();
    gl_->DrawScene(view, frame, environment, LightingOf(scene, environment), scene);
    stats_.batches = static_cast<int>(frame.opaque.batches().size());
    stats_.instances =
        static_cast<int>(frame.opaque.instances().size() + frame.transparentInstances.size());
    stats_.culled = frame.culledMeshes;
    stats_.particles = static_cast<int>(frame.particles.size());
  }
  if (auto* ui = Engine::Current().FindService<UserInterfaceService>()) {
    std::vector<const UiDrawList*> lists;
    // Only pointers are collected, so the lists must stay in place until DrawUi returns.
    for (const UiDrawList& list : ui->drawLists()) lists.push_back(&list);
    gl_->DrawUi(lists, ui->resources().textures());
  }
  gl_->EndFrame();
  // Read after the interface is drawn so that its draws can count too.
  stats_.drawCalls = gl_->drawCalls();
  stats_.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

RgbaImage RenderService::CaptureFrame() {
  RgbaImage image;
  // Without a renderer the caller gets a default-constructed image.
  if (gl_) gl_->ReadPixels(image);
  return image;
}

}  // namespace engine
