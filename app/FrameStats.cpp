/*
 * Sums the figures of successive frames until at least a second has gathered, then formats one
 * line and resets every sum for the next stretch.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace app {

std::optional<std::string> FrameStats::Add(const FrameSample& sample, double elapsedSeconds) {
  ++frames_;
  seconds_ += elapsedSeconds;
  frameCpu_ += sample.frameCpuMilliseconds;
  renderCpu_ += sample.renderCpuMilliseconds;
  buildCpu_ += sample.buildCpuMilliseconds;
  drawCalls_ += sample.drawCalls;
  maxDrawCalls_ = std::max(maxDrawCalls_, sample.drawCalls);
  // Batches and instances are those of the latest frame, not averages.
  lastBatches_ = sample.batches;
  lastInstances_ = sample.instances;
  // The stretch usually overshoots a second, so rates divide by the time really gathered: 62
  // frames in 1.01 s give 61.4.
  if (seconds_ < 1.0) return std::nullopt;
  char line[256];
  std::snprintf(line, sizeof line,
                "fps=%.1f draw_calls=%.1f max_draw_calls=%d frame_cpu_ms=%.2f render_cpu_ms=%.2f "
                "build_cpu_ms=%.2f batches=%d instances=%d",
                frames_ / seconds_, static_cast<double>(drawCalls_) / frames_, maxDrawCalls_,
                frameCpu_ / frames_, renderCpu_ / frames_, buildCpu_ / frames_, lastBatches_,
                lastInstances_);
  *this = FrameStats();
  return std::string(line);
}

}  // namespace app
