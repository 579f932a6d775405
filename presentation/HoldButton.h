#pragma once
// A button that clicks once on press and then keeps clicking while it is held: at 0 s, at
// 0.25 s and every 0.1 s after that (scaled time), so a stat can be bought level after level
// with one long press. It hears the pointer through its object's PointerEventDispatcher (made
// when missing), and swaps its image's sprite for the normal, pressed and disabled looks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class HoldButton : public engine::Component {
 public:
  struct ButtonValues {
    engine::Ref<engine::Image> image;
    engine::SpritePtr normalImage;
    engine::SpritePtr pressedImage;
    engine::SpritePtr disabledImage;
    bool interactable = true;
    bool isPressed = false;

    void Down();
    void Up();
    // A disabled button takes no pointer hits, so a press on it never starts a hold.
    void SetInteractable(bool value);

   private:
    void ShowSprite(const engine::SpritePtr& sprite);
  };

  ButtonValues buttonValues;
  engine::Event<> onClick;

  bool interactable() const { return buttonValues.interactable; }
  void SetInteractable(bool value) { buttonValues.SetInteractable(value); }

  void OnHoldBegin();
  void OnHoldEnd();
  void OnClick() { onClick.Invoke(); }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  engine::Routine HoldEnum();

  engine::RoutineHandle holdRoutine_;
  int downListener_ = 0;
  int upListener_ = 0;
};
