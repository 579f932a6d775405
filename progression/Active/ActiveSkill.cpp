/*
 * Small helpers that link the active skills to the engine clock, the skill manager and the player.
 * The manager and player are looked up at each call, and without them the result is neutral: an
 * empty handle, the origin or no delay.
 */
#include "progression/Active/ActiveSkill.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/json/Records.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsHandler.h"

namespace Skills::ActiveSupport {

engine::RoutineHandle StartOnManager(engine::Routine routine) {
  SkillsHandler* manager = SkillsHandler::instance;
  if (!manager) return {};
  return manager->StartRoutine(std::move(routine));
}

float FrameTime() {
  return engine::Time().deltaTime();
}

double GameTime() {
  return engine::Time().time();
}

glm::vec3 AttackPos() {
  return PlayerBehaviour::instance ? PlayerBehaviour::instance->AttackPos() : glm::vec3(0.0f);
}

glm::vec3 FirePos() {
  return PlayerBehaviour::instance ? PlayerBehaviour::instance->FirePos() : glm::vec3(0.0f);
}

float AttackDelay() {
  return PlayerBehaviour::instance ? static_cast<float>(PlayerBehaviour::instance->OnAttack())
                                   : 0.0f;
}

glm::vec3 RandomGroundDirection() {
  const glm::vec2 point = engine::Random::insideUnitCircle();
  return {point.x, 0.0f, point.y};
}

void RejectLevels(const std::string& path, const std::string& problem) {
  throw engine::json::ConversionError(path, problem);
}

glm::quat Facing(glm::vec3 direction, glm::quat fallback) {
  // The squared length is compared, so a direction shorter than about 0.00001 counts as none;
  // normalising a zero vector would give NaN.
  if (glm::dot(direction, direction) <= 1e-10f) return fallback;
  return engine::LookRotation(glm::normalize(direction));
}

glm::quat FacingOnGround(glm::vec3 direction, glm::quat fallback) {
  // A direction pointing straight up or down becomes zero here and so yields the fallback.
  direction.y = 0.0f;
  return Facing(direction, fallback);
}

}  // namespace Skills::ActiveSupport
