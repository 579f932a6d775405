#pragma once
// The small moving parts of the stage interface: the design space the layout is drawn in,
// confetti, the screen transition, the coin counter's pop, the hand's two pictures, a gentle
// pulse, and the mirror that shows world-placed floating texts on the screen.
// They run on real time, so the interface keeps moving while the game is paused.
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"

namespace content {

// Keeps its element centred on the canvas, scaled so that at least `designSize` units fit
// across and up the screen: the stage layout is written for a 1080 x 1920 portrait screen
// whatever reference resolution the stage controller gives the canvas.
class DesignSpace : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;
  glm::vec2 designSize{1080.0f, 1920.0f};

  void Fit();

 protected:
  void OnStarted() override { Fit(); }
  void OnLateFrame() override { Fit(); }
};

// Paper pieces falling and fluttering over its (stretched) element while it is shown.
class ConfettiRain : public engine::Component {
 public:
  int pieceCount = 70;
  std::vector<glm::vec4> colors;

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  struct Piece {
    engine::Ref<engine::RectTransform> rect;
    glm::vec2 velocity{0.0f};
    float spin = 0;
    float angle = 0;
    float flutter = 0;
  };
  void Scatter(Piece& piece, bool anywhere);
  std::vector<Piece> pieces_;
};

// Closes a disc over the screen while the animator's "on" is set and opens it otherwise; a
// stage starts closed and opens, so every stage fades in the way the last one went out.
class TransitionRig : public engine::AnimationRig {
 public:
  explicit TransitionRig(engine::Ref<engine::RectTransform> disc) : disc_(std::move(disc)) {}
  static constexpr float kSeconds = 0.45f;

  void Pose(engine::Animator& animator, float deltaTime) override;
  float closedAmount() const { return closed_; }

 private:
  engine::Ref<engine::RectTransform> disc_;
  float closed_ = 1.0f;
};

// The counter's "pop": a quick swell and settle each time the trigger is set.
class PopRig : public engine::AnimationRig {
 public:
  explicit PopRig(engine::Ref<engine::RectTransform> target) : target_(std::move(target)) {}
  static constexpr float kSeconds = 0.25f;

  void Pose(engine::Animator& animator, float deltaTime) override;

 private:
  engine::Ref<engine::RectTransform> target_;
  float elapsed_ = kSeconds;
};

// The hand shows its fist while "isHolding" is set.
class HandRig : public engine::AnimationRig {
 public:
  HandRig(engine::Ref<engine::Image> image, engine::SpritePtr open, engine::SpritePtr closed)
      : image_(std::move(image)), open_(std::move(open)), closed_(std::move(closed)) {}

  void Pose(engine::Animator& animator, float deltaTime) override;

 private:
  engine::Ref<engine::Image> image_;
  engine::SpritePtr open_;
  engine::SpritePtr closed_;
};

// Keeps the hand hidden until the pointer first moves or presses, so it never waits in a
// corner of a screen nobody has touched.
class HandReveal : public engine::Component {
 public:
  engine::Ref<engine::Image> hand;

 protected:
  void OnStarted() override;
  void OnFrame() override;
};

// Breathes its object's scale between 1 and 1 + `amount`.
class Pulse : public engine::Component {
 public:
  float amount = 0.06f;
  float period = 1.2f;

 protected:
  void OnFrame() override;

 private:
  float phase_ = 0;
};

// On a floating text placed in the world: shows it as a screen label under `layer` at the
// point the main camera sees it, with its text, colours and scale, and removes the label
// with the text.
class WorldLabelMirror : public engine::Component {
 public:
  static engine::Ref<engine::RectTransform> layer;
  // Canvas units per world unit of the text's scale.
  float unitScale = 1.0f;

 protected:
  void OnStarted() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::TextLabel> mirror_;
};

}  // namespace content
