#pragma once
// The detail panel of one card: picture, rarity backgrounds, name, description, level, one row
// per value the card carries, the copies-towards-next-level bar, and equip, unequip and
// enhance (level up). It refuses to open while a card waits for its slot.
#include <vector>

#include "economy/Cards/Card.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Tarn::Cards {

class CardsHandler;

class CardPanel : public engine::Component {
 public:
  // One shown value.
  struct Stat {
    CardStatType type = CardStatType::damage;
    engine::Ref<engine::TextLabel> valueText;
    engine::Ref<engine::SceneObject> gameObject;
    bool isUsingUnitText = false;

    void Set(const Card& card);
    void Hide();
  };

  static engine::Ref<CardPanel> Instance;
  // The registered panel, else the first in the loaded scene.
  static CardPanel* GetInstance();

  std::vector<Stat> stats;
  engine::Ref<engine::TextLabel> nameText;
  engine::Ref<engine::TextLabel> descriptionText;
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::Image> icon;
  std::vector<engine::Ref<engine::SceneObject>> iconBGs;
  std::vector<engine::Ref<engine::SceneObject>> nameBGs;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::SceneObject> unequipButton;
  engine::Ref<engine::Button> enhanceButton;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::TextLabel> upgradeCardCountText;
  engine::Ref<engine::Slider> upgradeCardSlider;
  engine::Ref<engine::SceneObject> upgradeFullHolder;
  engine::Ref<engine::SceneObject> upgradeNormalHolder;
  engine::Ref<engine::SceneObject> upgradeHolder;
  engine::Ref<engine::SceneObject> frame;
  engine::Ref<engine::ParticleEffect> upgradeFX;

  bool IsActive() const { return isActive_; }
  Card* card() const { return _card; }

  void ShowPanel(Card* card, CardsHandler* cardsHandler);
  void UpdateUI();
  void Enhance();
  void Equip();
  void Unequip();
  void Close();
  void CloseButton() { Close(); }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  engine::Routine CloseEnum();

  Card* _card = nullptr;
  engine::Ref<CardsHandler> _cardsHandler;
  bool isActive_ = false;
};

}  // namespace Tarn::Cards
