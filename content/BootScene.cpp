/*
 * Gives the scene one object, named Boot, and nothing else.
 */
#include "content/BootScene.h"

#include "engine/core/Engine.h"

namespace content {

void BuildBootScene() { engine::CreateObject("Boot"); }

}  // namespace content
