#pragma once
// The interface of experience and skills: the level bar with its level badge and the rows of
// owned skills on the head-up display, the level-up offer panel with its cards, and the hint
// that asks for the tap that resumes play. Sizes are canvas units of the 1080 x 1920 portrait
// canvas, made for a thumb: cards are nearly the screen's width and 280 units tall.
#include <glm/vec2.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "progression/SkillUIBehaviour.h"

namespace content {

struct LevelBar {
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::TextLabel> levelText;
};

struct OwnedSkillRows {
  engine::Ref<engine::SceneObject> activeSkillHolder;
  engine::Ref<engine::SceneObject> passiveSkillHolder;
};

struct OfferPanel {
  engine::Ref<engine::SceneObject> selectSkillPanel;
  engine::Ref<engine::SceneObject> skillsParent;
  engine::Ref<engine::Animator> selectSkillPanelAnim;
};

inline constexpr glm::vec2 kOfferCardSize{960.0f, 280.0f};
inline constexpr float kOfferCardSpacing = 36.0f;
inline constexpr float kOwnedCardSize = 84.0f;

LevelBar BuildLevelBar(engine::SceneObject& hudLayer);
OwnedSkillRows BuildOwnedSkillRows(engine::SceneObject& hudLayer);
// Hidden until an offer shows it.
OfferPanel BuildOfferPanel(engine::SceneObject& canvas, int cardCount);
void BuildContinueHint(engine::SceneObject& canvas, engine::Ref<engine::SceneObject> offerPanel);

// An offer card: tapping it takes its skill.
engine::TemplateOf<Skills::SkillUIBehaviour> OfferCardTemplate();
// A small badge of an owned skill.
engine::TemplateOf<Skills::SkillUIBehaviour> OwnedCardTemplate();

}  // namespace content
