/*
 * Changes one channel of a graphic's colour by reading the whole colour, passing it through the
 * matching ColorExtensions function and assigning the result back, so the graphic receives one
 * complete colour per call.
 */
#include "foundations/Helpers/UIExtensions.h"

#include "foundations/Helpers/ColorExtensions.h"

namespace Tarn::Helpers::UIExtensions {

void SetColorR(engine::Graphic& graphic, float value) {
  graphic.color = ColorExtensions::SetR(graphic.color, value);
}

void SetColorG(engine::Graphic& graphic, float value) {
  graphic.color = ColorExtensions::SetG(graphic.color, value);
}

void SetColorB(engine::Graphic& graphic, float value) {
  graphic.color = ColorExtensions::SetB(graphic.color, value);
}

void SetColorA(engine::Graphic& graphic, float value) {
  graphic.color = ColorExtensions::SetA(graphic.color, value);
}

}  // namespace Tarn::Helpers::UIExtensions
