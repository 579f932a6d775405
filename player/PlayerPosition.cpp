/*
 * Finds the player afresh on each call through two static instance pointers, so callers need no
 * null checks.
 */
#include "player/PlayerPosition.h"

#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"

glm::vec3 CurrentPlayerPosition() {
  if (MovementHandler::instance) return MovementHandler::instance->PlayerPosition();
  if (PlayerBehaviour::instance) return PlayerBehaviour::instance->transform().position();
  return glm::vec3(0.0f);
}
