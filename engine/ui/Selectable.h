#pragma once
// The common part of buttons, toggles and sliders: whether they answer (their own switch and
// every canvas group above them), whether the pointer holds them down, and their look for
// each state: a tint of the target graphic's colour, or another sprite on the target image.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class SelectionTransition { None, ColorTint, SpriteSwap };

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Sprites shown on the target image; an empty one keeps the image's own sprite.
struct SpriteState {
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  // The graphic whose look changes; empty means the first graphic on the same object.
  Ref<Graphic> targetGraphic;
  SelectionTransition transition = SelectionTransition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;
  Graphic* shownGraphic() const;
  void UpdateLook();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
