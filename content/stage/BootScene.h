#pragma once

namespace content {

// Scene 0: what the program opens first. It opens the stored stage scene; a stored stage that
// does not exist opens stage 1, whose stage controller reports and repairs it.
void BuildBootScene();

}  // namespace content
