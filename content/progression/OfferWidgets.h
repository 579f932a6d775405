#pragma once
// Small behaviours of the skill offer's interface: a stack that lays the cards out, the
// panel's entrance and its exit on the "hide" trigger, and the hint that the game waits for one
// more tap after a pick. All run on real time: they play while the game is stopped.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace content {

// Lines up the active children of its rectangle, centred along one axis, each at its own size.
class ChildStack : public engine::Component {
 public:
  bool vertical = true;
  float spacing = 0;
  // Start at the top (or left) edge instead of centring.
  bool alignStart = false;

  void Arrange();

 protected:
  void OnLateFrame() override { Arrange(); }
};

// Fades and scales the panel in when it is shown, and out on its animator's "hide" trigger.
class OfferPanelMotion : public engine::Component {
 public:
  static constexpr float kInSeconds = 0.18f;
  static constexpr float kOutSeconds = 0.1f;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::SceneObject> window;

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void Show(float progress);
  float progress_ = 0;
  bool hiding_ = false;
};

// Shown while the game stays stopped after a pick, until the tap that resumes it.
class ContinueHint : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> hint;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::SceneObject> offerPanel;

  // Whether the hint should be up now.
  bool ShouldShow() const;

 protected:
  void OnFrame() override;

 private:
  float time_ = 0;
};

}  // namespace content
