#pragma once
// Animations of interface elements: a slider's value, an image's fill amount and a graphic's
// colour. Like the transform animations they take the target first and an optional effector
// last (none means ease in and out, one pass, scaled frame time), write their first value
// inside the call, and end silently if the target is destroyed.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "foundations/AsyncOperands/AsyncEffector.h"

namespace AsyncOperands {

// The slider's value, through SetValue, so its change event fires at every step that moves it.
engine::RoutineHandle AsyncValue(engine::Slider& slider, float targetValue, float duration,
                                 std::shared_ptr<AsyncEffector> effector = nullptr);
// The image's fill amount (which the image keeps within 0..1 even when the curve overshoots).
engine::RoutineHandle AsyncFillAmount(engine::Image& image, float targetValue, float duration,
                                      std::shared_ptr<AsyncEffector> effector = nullptr);
// All four channels of the graphic's colour.
engine::RoutineHandle AsyncColor(engine::Graphic& graphic, glm::vec4 target, float duration,
                                 std::shared_ptr<AsyncEffector> effector = nullptr);

}  // namespace AsyncOperands
