#pragma once
// One frame of the headless virtual clock, the step most tests advance the engine by.
inline constexpr double kFrame = 1.0 / 60.0;
