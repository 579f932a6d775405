#pragma once
// The worm's body: a ring buffer of the head's past positions, sampled every `updateRate`
// seconds of game time, with the bones laid evenly back along the samples taken so far (head on
// the newest), each turned to look at the bone before it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Skills {

class WormPunchBehaviour : public engine::Component {
 public:
  // --- set with the template ---
  // Head first.
  std::vector<engine::Ref<engine::SceneObject>> bones;
  float updateRate = 0.05f;
  int posesLength = 20;
  bool updateWorm = true;

  // --- run-time state ---
  std::vector<glm::vec3> lastPoses;
  int cursor = 0;
  int addedCount = 0;
  double lastTime = 0;
  bool reachedMaxLength = false;

  // Gathers the body at the player's fire position: a worm handed out again must not trail
  // from where it last exploded.
  void ResetPoses();
  void UpdateWorm();

 protected:
  void OnStarted() override;
  void OnFrame() override;
};

}  // namespace Skills
