#pragma once
// What keeps the fight readable at a glance: the player's health bar turns yellow, then red and
// pulsing as health runs low; a red flash at the screen's edges on every hit; below
// kLowHealthShare a pulsing red edge and a "LOW HEALTH!" warning until health recovers; an
// arrow at the screen's edge pointing at the boss while it is off screen; and the boss bar
// named after the boss once it enters.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace content {

class FightFeedback : public engine::Component {
 public:
  static constexpr float kLowHealthShare = 0.3f;
  static constexpr float kHalfHealthShare = 0.5f;
  static constexpr float kFlashSeconds = 0.35f;

  engine::Ref<engine::Image> healthFill;
  engine::Ref<engine::RectTransform> healthBar;
  std::vector<engine::Ref<engine::Image>> edges;  // the screen's edge, drawn in red
  engine::Ref<engine::SceneObject> lowHealthWarning;
  engine::Ref<engine::RectTransform> bossArrow;
  engine::Ref<engine::TextLabel> bossName;

  bool lowHealth() const { return lowHealth_; }
  float flash() const { return flash_; }

 protected:
  void OnFrame() override;

 private:
  void FollowHealth();
  void PointAtBoss();

  float lastHP_ = -1.0f;
  float flash_ = 0.0f;
  bool lowHealth_ = false;
  bool bossNamed_ = false;
};

// Builds the edge flash, the warning and the boss arrow over `design` and the feedback that
// drives them; the player's health bar and the boss bar are found through their managers.
FightFeedback& BuildFightFeedback(engine::RectTransform& design);

}  // namespace content
