/*
 * Places the active children in centred rows on each late frame and sets its own height from their
 * number. Positions and height are written only when they differ, so a settled grid changes
 * nothing.
 */
#include "content/economy/CardGrid.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

void CardGrid::OnLateFrame() {
  engine::RectTransform& self = engine::RectOf(sceneObject());
  const float width = columns * cell.x + (columns - 1) * spacing.x;
  int placed = 0;
  for (engine::Transform* child : transform().children()) {
    // Hidden children take no cell, so the ones after them close the gap.
    if (!child->sceneObject().activeSelf()) continue;
    const int column = placed % columns;
    const int row = placed / columns;
    const glm::vec2 at{-width * 0.5f + cell.x * 0.5f + column * (cell.x + spacing.x),
                       -padding - cell.y * 0.5f - row * (cell.y + spacing.y)};
    engine::RectTransform& rect = engine::RectOf(child->sceneObject());
    if (rect.anchoredPosition() != at || rect.anchorMin() != glm::vec2(0.5f, 1.0f)) {
      rect.Place({0.5f, 1.0f}, at, cell);
    }
    ++placed;
  }
  // Rounds up: five children in four columns make two rows, 24 + 600 + 18 = 642 high with the
  // default sizes.
  const int rows = (placed + columns - 1) / columns;
  const float height = 2 * padding + rows * cell.y + (rows > 0 ? (rows - 1) * spacing.y : 0.0f);
  if (self.sizeDelta().y != height) self.SetSizeDelta({self.sizeDelta().x, height});
}

}  // namespace content
