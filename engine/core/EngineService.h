#pragma once
// A backend plugged into the frame loop (input, physics, navigation, animation, drawing,
// audio). Each gets its phase of every frame; the headless engine simply has fewer of them.
namespace engine {

// Services run in this order within each phase (ties: the order they were added).
namespace service_order {
constexpr int kInput = 0;
constexpr int kNavigation = 100;
constexpr int kPhysics = 200;
constexpr int kAnimation = 300;
constexpr int kEffects = 400;
constexpr int kCamera = 450;
constexpr int kAudio = 500;
constexpr int kRender = 1000;
constexpr int kStore = 2000;
}  // namespace service_order

class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual int order() const { return 0; }
  // After the clocks, before any fixed step: read input.
  virtual void BeginFrame() {}
  // After the fixed-step hooks of each step: navigation crowd, rigid bodies.
  virtual void FixedStep() {}
  // After the frame's routines, before the late-frame hooks.
  virtual void Animate() {}
  virtual void Render() {}
  virtual void BeforeSceneLoad() {}
  virtual void AfterSceneLoad() {}
  // Once, before the world is torn down.
  virtual void Shutdown() {}
};

}  // namespace engine
