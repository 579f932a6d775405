#pragma once
// The stage's panels: tap to start, pause (volume, haptics and notification toggles, resume,
// the fast-forward control), stage complete (confetti, a happy face, next), stage fail (a sad
// face, retry), the information pop-up, and the screen transition. Each builder fills the
// stage controller's fields it serves and wires its controls to the controller.
#include <functional>
#include <string>

#include "content/stage/StageContext.h"
#include "engine/ui/RectTransform.h"
#include "presentation/InfoPanel.h"
#include "stage/InGameUI.h"

namespace content {

struct InfoData;

void BuildTapToStartPanel(engine::RectTransform& design, const std::string& stageName,
                          InGameUI& ui);
void BuildPausePanel(engine::RectTransform& design, InGameUI& ui);
void BuildLevelCompletePanel(engine::RectTransform& design, const StageTheme& theme, InGameUI& ui);
void BuildLevelFailPanel(engine::RectTransform& design, InGameUI& ui);
// The pop-up waits hidden; `manager` is the InfoPanel component that shows it.
void BuildInfoPanel(engine::RectTransform& design, InfoPanel& manager);
// Over the whole canvas, above everything but the hand.
void BuildTransition(engine::RectTransform& canvas, InGameUI& ui);
// A stage whose tuning cannot be read shows this instead of a half-built fight: the message and
// a retry. Answers the function that shows it with a message.
std::function<void(const std::string&)> BuildErrorPanel(engine::RectTransform& design,
                                                        InGameUI& ui);

}  // namespace content
