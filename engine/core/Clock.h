#pragma once
// The engine clock. The windowed game feeds it real frame times; headless runs feed it a fixed
// virtual frame time, so a seeded headless run is deterministic.
namespace engine {

class Clock {
 public:
  static constexpr float kBaseFixedStep = 0.02f;

  // Scaled frame time; inside a fixed step it is the fixed-step length.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Scaled seconds since start; inside a fixed step the time of that step.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  long long frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  bool inFixedStep() const { return inFixedStep_; }

  // The fixed step follows the time scale: 0.02 s x scale, so the physics keeps stepping 50
  // times per real second and not at all while the scale is 0.
  void SetTimeScale(float scale);
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
  void SetTargetFrameRate(int framesPerSecond);
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

  // --- driven by the engine loop ---
  void BeginFrame(double realDeltaSeconds);
  // True while a fixed step is due; advances the fixed time by one step.
  bool NextFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  float fixedDeltaTime_ = kBaseFixedStep;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  long long frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace engine
