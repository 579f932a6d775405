#pragma once
// A backend plugged into the frame loop (input, physics, navigation, animation, drawing,
// audio). Each gets its phase of every frame; the headless engine simply has fewer of them.
namespace engine {

class EngineService {
 public:
  virtual ~EngineService() = default;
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
