#pragma once
// The horde's picture of the navmesh (engine-private): a fine mask of where an agent's centre
// may stand, rasterised from the mesh polygons, and a coarse grid of flow-field cells that are
// walkable where the mask is. The horde moves agents with grid look-ups instead of Detour
// queries, which would cost a few microseconds per agent and step.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/GridCoordinates.h"

namespace engine {

class NavMesh;

class WalkGrid {
 public:
  void Build(const NavMesh& mesh);

  // --- the fine mask ---
  bool Walkable(float x, float z) const {
    const int cx = FloorToInt((x - origin_.x) * inverseMaskCell_);
    const int cz = FloorToInt((z - origin_.y) * inverseMaskCell_);
    if (cx < 0 || cz < 0 || cx >= maskWidth_ || cz >= maskDepth_) return false;
    return mask_[static_cast<size_t>(cz) * maskWidth_ + cx] != 0;
  }
  // `point` when walkable, else the centre of the nearest walkable mask cell close by.
  glm::vec2 ClampToWalkable(const glm::vec2& point) const;

  // --- the flow-field cells ---
  int width() const { return width_; }
  int depth() const { return depth_; }
  int cellCount() const { return width_ * depth_; }
  float cellSize() const { return cellSize_; }
  // The cell under (x, z), clamped to the grid.
  int CellOf(float x, float z) const {
    int cx = FloorToInt((x - origin_.x) * inverseCell_);
    int cz = FloorToInt((z - origin_.y) * inverseCell_);
    cx = cx < 0 ? 0 : (cx >= width_ ? width_ - 1 : cx);
    cz = cz < 0 ? 0 : (cz >= depth_ ? depth_ - 1 : cz);
    return cz * width_ + cx;
  }
  glm::vec2 CellCentre(int cell) const {
    return origin_ + cellSize_ * glm::vec2(static_cast<float>(cell % width_) + 0.5f,
                                           static_cast<float>(cell / width_) + 0.5f);
  }
  bool CellWalkable(int cell) const { return cells_[static_cast<size_t>(cell)] != 0; }
  // The eight steps between cells: +x, then turning towards +z, 45 degrees at a time.
  static constexpr int kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  static constexpr int kStepZ[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  int StepOffset(int step) const { return kStepZ[step] * width_ + kStepX[step]; }
  // Bit k set: step k leads to an open cell, and a diagonal step cuts no blocked corner.
  uint8_t OpenSteps(int cell) const { return openSteps_[static_cast<size_t>(cell)]; }
  // Bit k set: step k leads to an open cell (for agents pushed into a blocked one).
  uint8_t WalkableNeighbours(int cell) const {
    return walkableNeighbours_[static_cast<size_t>(cell)];
  }
  // Obstacles make some straight lines inside the rectangle blocked; without them every
  // straight line is walkable and the horde needs no flow field at all.
  bool hasObstacles() const { return hasObstacles_; }

  // True when the straight segment between two points stays on walkable mask cells.
  bool LineWalkable(const glm::vec2& from, const glm::vec2& to) const;

 private:
  static constexpr float kMaxMaskCell = 0.25f;

  void FillConvex(std::span<const glm::vec2> outline);
  void BuildSteps();

  glm::vec2 origin_{0.0f};
  float maskCell_ = 1.0f;
  float inverseMaskCell_ = 1.0f;
  int maskWidth_ = 0;
  int maskDepth_ = 0;
  std::vector<uint8_t> mask_;
  float cellSize_ = 1.0f;
  float inverseCell_ = 1.0f;
  int width_ = 0;
  int depth_ = 0;
  std::vector<uint8_t> cells_;
  std::vector<uint8_t> openSteps_;
  std::vector<uint8_t> walkableNeighbours_;
  bool hasObstacles_ = false;
};

}  // namespace engine
