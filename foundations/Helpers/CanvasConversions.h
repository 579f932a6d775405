#pragma once
// Conversions between world, screen, viewport and canvas points. Canvas points are canvas
// units measured from the canvas's centre; W x H below is the canvas's size in canvas units.
// Without a camera the main camera is used; with neither, the world conversions answer the
// origin (and say so once in the log).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"

namespace Tarn::Helpers {

// ((2 vp.x - 1) W / 2, (2 vp.y - 1) H / 2, 0)
glm::vec3 ViewPortToCanvasPoint(glm::vec3 viewPoint, const engine::Canvas& canvas);
// ((p.x / (W / 2) + 1) / 2, (p.y / (H / 2) + 1) / 2, 0)
glm::vec3 CanvasToViewPort(glm::vec3 canvasPoint, const engine::Canvas& canvas);
glm::vec3 WorldToCanvasPoint(glm::vec3 worldPos, const engine::Canvas& canvas,
                             const engine::Camera* cam = nullptr);
glm::vec3 ScreenToCanvasPoint(glm::vec3 screenPos, const engine::Canvas& canvas,
                              const engine::Camera* cam = nullptr);
// The point |camera z - zDepth| along the camera's ray through the canvas point.
glm::vec3 CanvasToWorldPoint(glm::vec3 canvasPos, float zDepth, const engine::Canvas& canvas,
                             const engine::Camera* cam = nullptr);

// They belong with the other vector operations, and callers find them there too.
namespace VectorExtensions {
using Tarn::Helpers::CanvasToViewPort;
using Tarn::Helpers::CanvasToWorldPoint;
using Tarn::Helpers::ScreenToCanvasPoint;
using Tarn::Helpers::ViewPortToCanvasPoint;
using Tarn::Helpers::WorldToCanvasPoint;
}  // namespace VectorExtensions

}  // namespace Tarn::Helpers
