#pragma once
// Where the player stands, for whoever chases or aims at them: the moved body, else the
// character's own object, else the origin when the stage has no player.
#include <glm/vec3.hpp>

glm::vec3 CurrentPlayerPosition();
