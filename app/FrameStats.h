#pragma once
// The --stats line: frames per second, draw calls and CPU time of a frame, averaged over about
// a second of real time.
#include <optional>
#include <string>

namespace app {

struct FrameSample {
  double frameCpuMilliseconds = 0;   // the engine's whole frame, before the buffer swap
  double renderCpuMilliseconds = 0;  // of which the renderer building and submitting draws
  double buildCpuMilliseconds = 0;   // of which the renderer gathering and batching the scene
  int drawCalls = 0;
  int batches = 0;
  int instances = 0;
};

class FrameStats {
 public:
  // Adds one frame that ended `elapsedSeconds` after the previous one; once a second of frames
  // has gathered, returns the line for it and starts over.
  std::optional<std::string> Add(const FrameSample& sample, double elapsedSeconds);

 private:
  int frames_ = 0;
  double seconds_ = 0;
  double frameCpu_ = 0;
  double renderCpu_ = 0;
  double buildCpu_ = 0;
  long long drawCalls_ = 0;
  int lastBatches_ = 0;
  int lastInstances_ = 0;
  int maxDrawCalls_ = 0;
};

}  // namespace app
