#pragma once
// The stage's head-up display (stage badge, progress and timer bars, coin counter, pause
// button, the hidden boss health bar), the floating joystick over the lower half of the
// screen, and the pointer hand. The builders fill the stage controller's fields they serve.
#include "content/stage/StageContext.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "stage/InGameUI.h"

namespace content {

struct StageTuning;

struct CoinCounter {
  engine::Ref<engine::TextLabel> amountText;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> icon;  // where flying coins land
};

struct StageHud {
  engine::Ref<engine::RectTransform> hudLayer;
  engine::Ref<engine::Slider> timer;
  CoinCounter coins;
};

// Under `design` (the 1080 x 1920 design space): sets ui.levelIndicator, levelText,
// pauseButton, progressSlider and bossHPBar.
StageHud BuildHud(engine::RectTransform& design, const StageTheme& theme, InGameUI& ui);

engine::Joystick& BuildJoystick(engine::RectTransform& design, const StageTuning& tuning);

// The hand that follows the pointer, last on the canvas so it is drawn over everything.
void BuildHand(engine::RectTransform& canvas, const StageTuning& tuning);

}  // namespace content
