#pragma once
// --autoplay: a bot that plays like a careful beginner, only through the player's own input
// paths. It looks at the scene (where enemies, pickups and buttons are) but acts only by
// moving the gamepad's left stick and pressing the pointer, once per frame before the frame
// runs:
// - it taps the start panel, the card its fixed preference ranks first in every skill offer
//   (AutoplaySkillChoice.h), once more to resume, and the next or retry button at the end of a
//   stage;
// - it steers away from the enemies close to it, more strongly the closer they are, and
//   otherwise towards the nearest lying pickup or chest; once the boss is in, it keeps at
//   punching range of it.
// It draws no random numbers, so with the same seed a run goes the same way.
#include <glm/glm.hpp>

namespace app {

class AutoplayBot {
 public:
  // Feeds this frame's input; call before every engine frame.
  void BeforeFrame();

  // Enemies nearer than this push the bot away.
  static constexpr float kFleeRadius = 7.0f;
  // Pickups and chests farther than this are ignored.
  static constexpr float kSeekRadius = 30.0f;
  // How close the bot goes to the boss: inside the punch's reach.
  static constexpr float kDuelRange = 2.8f;
  // The bot decides its direction anew every this many frames (a tenth of a second).
  static constexpr int kFramesBetweenLooks = 6;
  // Frames between two taps, so every press is released and seen by the interface.
  static constexpr int kTapSpacingFrames = 12;

 private:
  void Tap(glm::vec2 screenPoint);
  void Steer();
  void SetStick(glm::vec2 direction);
  bool TapOfferCard();
  bool TapFinishButton();

  bool releasePending_ = false;
  glm::vec2 pressedAt_{0.0f};
  int framesUntilNextTap_ = 0;
  bool gamepadConnected_ = false;
  int framesUntilNextLook_ = 0;
};

}  // namespace app
