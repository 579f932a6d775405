/*
 * Projects the anchor's world position plus the offset through the main camera onto the canvas;
 * while a reference or the camera is missing, the bar keeps its last position.
 */
#include "content/player/HeadBar.h"

#include "engine/camera/Camera.h"
#include "foundations/Helpers/CanvasConversions.h"

namespace content {

void HeadBar::OnLateFrame() {
  if (!anchor || !canvas || !bar) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const glm::vec3 world = anchor->transform().position() + offset;
  const glm::vec3 viewport = camera->WorldToViewportPoint(world);
  const glm::vec3 point = Tarn::Helpers::ViewPortToCanvasPoint(viewport, *canvas);
  bar->SetAnchoredPosition({point.x, point.y});
}

}  // namespace content
