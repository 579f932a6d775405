#pragma once
// --autoplay: a bot that plays like a careful player, only through the player's own input
// paths. It looks at what the game shows (where enemies, pickups, boss markers and buttons
// are) but acts only by moving the gamepad's left stick and pressing the pointer, once per
// frame before the frame runs:
// - on the start screen (StartScreen) it first spends its coins by the shopper's rule
//   (AutoplayShopper.h);
// - it taps the start panel, in every skill offer the card its fixed preference
//   ranks first (AutoplaySkillChoice.h, through ChooseOfferCard), once more to resume, and the
//   next or retry button at the end of a stage;
// - it walks as AutoplaySteering decides: out of boss markers and charge lanes, round the
//   horde's edge, to the gems and chests that are not inside the horde, round the boss at
//   punching range, never standing still.
// What it looks at comes from its own lists (AutoplayLookout), kept up to date by the game.
// It draws no random numbers, so with the same seed a run goes the same way.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutoplayLookout.h"
#include "app/AutoplayShopper.h"
#include "app/AutoplaySteering.h"

namespace Skills {
class SkillUIBehaviour;
}

namespace app {

class AutoplayBot {
 public:
  AutoplayBot() = default;
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  // Feeds this frame's input; call before every engine frame.
  void BeforeFrame();

  // The bot decides its direction anew every this many frames (a tenth of a second).
  static constexpr int kFramesBetweenLooks = 6;
  // Frames between two taps, so every press is released and seen by the interface.
  static constexpr int kTapSpacingFrames = 12;
  // How its walk is tuned.
  SteeringTuning steering;

 private:
  // The tap-to-start screen: the shopping, then the tap.
  void StartScreen(bool tapToStartShown);
  // Which of the offered cards (best ranked first) to take.
  size_t ChooseOfferCard(std::span<Skills::SkillUIBehaviour* const> cards);

  // False while the spacing between taps holds the press back.
  bool Tap(glm::vec2 screenPoint);
  void Steer();
  void SetStick(glm::vec2 direction);
  bool TapOfferCard();
  bool TapFinishButton();
  void LookAtBoss(std::vector<HazardCircle>& circles, std::vector<HazardLane>& lanes,
                  std::optional<glm::vec2>& boss) const;

  AutoplayLookout lookout_;
  SteeringState steeringState_;
  // Reused between looks.
  std::vector<glm::vec2> enemies_;
  std::vector<glm::vec2> goals_;
  bool releasePending_ = false;
  glm::vec2 pressedAt_{0.0f};
  int framesUntilNextTap_ = 0;
  bool gamepadConnected_ = false;
  int framesUntilNextLook_ = 0;
  glm::vec2 stick_{0.0f};
  AutoplayShopper shopper_;
};

}  // namespace app
