#pragma once

namespace content {

// Scene 0: what the program opens first.
void BuildBootScene();

}  // namespace content
