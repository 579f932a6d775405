#pragma once
// The sandbox: every piece of the drawing and interface at once, for checking them by eye.
// A lit, tiled ground; a few shapes of every kind with blob shadows and outlines; a
// see-through dome; a particle fountain; a capsule steered by the on-screen joystick (drag,
// WASD/arrows or a gamepad) leaving a trail, with a line to the fountain; and a panel with a
// gradient title, a slider (the sun's strength), a button (a burst of sparks) and a toggle
// (spinning the shapes).
namespace content {

inline constexpr int kSandboxSceneIndex = 100;

void BuildSandboxScene();

}  // namespace content
