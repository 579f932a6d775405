#pragma once
// Flow fields over the walk grid towards one destination cell (engine-private), and the cache
// that shares them: every agent whose destination lies in the same cell reads the same field.
//
// A field stores one byte per cell. Cells that see the destination in a straight line say so
// and the agent heads for its exact destination point; in the open arena that is every cell.
// Cells in an obstacle's shadow hold one of eight directions down a Dijkstra integration field
// that is seeded with the exact straight-line distances of the visible cells around the shadow,
// so only the shadows are searched. Distances are whole fifths of a cell (a diagonal step is 7,
// a straight one 5), which lets the search run on a bucket queue instead of a heap.
//
// A field covers a window of the grid: where the agents are, with a margin, not the whole arena
// (the default one is 200 x 200 cells). An agent that finds itself outside its field's window
// has the field rebuilt over a window that takes it in.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class WalkGrid;

// Whole cells, both corners included.
struct CellWindow {
  int x0 = 0;
  int z0 = 0;
  int x1 = -1;
  int z1 = -1;

  bool Contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
  bool Contains(const CellWindow& other) const {
    return other.x0 >= x0 && other.x1 <= x1 && other.z0 >= z0 && other.z1 <= z1;
  }
};

class FlowField {
 public:
  static constexpr uint8_t kStraight = 8;  // the straight line to the destination is clear
  static constexpr uint8_t kNoRoute = 9;   // cut off from the destination
  static constexpr uint8_t kOutside = 10;  // beyond the field's window

  // Scratch arrays shared by every build.
  struct Scratch {
    std::vector<float> visibility;
    std::vector<int> distance;              // in fifths of a cell
    std::vector<std::vector<int>> buckets;  // cells by tentative distance
  };

  // `window` is widened to take in the target cell.
  FlowField(const WalkGrid& grid, int targetCell, const CellWindow& window, Scratch& scratch);

  int targetCell() const { return targetCell_; }
  const CellWindow& window() const { return window_; }
  uint8_t Code(int cell) const { return codes_[static_cast<size_t>(cell)]; }
  // The unit step for codes 0..7, and the same step in whole cells.
  static glm::vec2 Direction(uint8_t code);
  static glm::vec2 CellStep(uint8_t code);

 private:
  friend class FlowFieldCache;
  void Build(const WalkGrid& grid, const CellWindow& window, Scratch& scratch);
  void Integrate(const WalkGrid& grid, int seed, Scratch& scratch);
  void ComputeVisibility(const WalkGrid& grid, int seed, Scratch& scratch) const;

  int targetCell_;
  CellWindow window_;
  std::vector<uint8_t> codes_;
  int users_ = 0;
  long long lastUsedStep_ = 0;
};

class FlowFieldCache {
 public:
  // Fields nobody uses are kept this many at most, for targets that come back.
  static constexpr int kSpareFields = 8;
  // Above this many fields in use, new destinations go without one (straight lines).
  static constexpr int kMaxFields = 64;
  // New fields built per step at most; the rest wait for the next steps.
  static constexpr int kBuildsPerStep = 1;

  void Reset(const WalkGrid* grid);
  void BeginStep();
  void EndStep();

  // The field for `cell`, built over `window` now if the step's budget allows; null when it
  // does not. The caller holds a use of the field until it releases it.
  FlowField* Acquire(int cell, const CellWindow& window);
  // Rebuilds `field` over a window that also takes in `window`, if the budget allows.
  void Widen(FlowField& field, const CellWindow& window);
  void Release(FlowField* field);
  void Touch(FlowField& field) const { field.lastUsedStep_ = step_; }

  int fieldCount() const { return static_cast<int>(fields_.size()); }
  long long buildCount() const { return builds_; }

 private:
  bool EvictOldestUnused();

  const WalkGrid* grid_ = nullptr;
  std::unordered_map<int, std::unique_ptr<FlowField>> fields_;
  FlowField::Scratch scratch_;
  long long step_ = 0;
  long long builds_ = 0;
  int budget_ = 0;
};

}  // namespace engine
