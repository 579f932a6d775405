#pragma once
// One-channel colour setters on an interface graphic; the other three channels stay.
#include "engine/ui/Graphic.h"

namespace Tarn::Helpers::UIExtensions {

void SetColorR(engine::Graphic& graphic, float value);
void SetColorG(engine::Graphic& graphic, float value);
void SetColorB(engine::Graphic& graphic, float value);
void SetColorA(engine::Graphic& graphic, float value);

}  // namespace Tarn::Helpers::UIExtensions
