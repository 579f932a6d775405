#pragma once
// The small view of one card, in the collection grid and in the bought-cards panel: picture,
// rarity frame, level, the copies-towards-next-level bar, and covers for a card never obtained
// and for one that is equipped. Pressing it opens the detail panel.
#include <vector>

#include "economy/Cards/Card.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Tarn::Cards {

class CardsHandler;

class CardBehaviour : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TextLabel> levelText;
  // Optional: the card's name.
  engine::Ref<engine::TextLabel> nameText;
  // By rarity; exactly one is shown.
  std::vector<engine::Ref<engine::SceneObject>> rarenesses;
  engine::Ref<engine::SceneObject> lockCover;
  engine::Ref<engine::SceneObject> equippedCover;
  engine::Ref<engine::SceneObject> readyToUpgrade;
  engine::Ref<engine::SceneObject> normalUpgrade;
  engine::Ref<engine::SceneObject> upgradeHodler;
  std::vector<engine::Ref<engine::SceneObject>> hideObjectsWhenItsBought;
  engine::Ref<engine::Slider> upgradeSlider;
  engine::Ref<engine::TextLabel> upgradeText;
  engine::Ref<engine::Animator> anim;

  void SetCard(Card* card, CardsHandler* cardsHandler);
  void UpdateUI();
  void SetAsBought();
  void SetLocked(bool value);
  void AddCard(int32_t amount);
  void SetRareness(CardRarity rarity);
  // Bound to the view's button.
  void OnClicked();
  Card::SaveUnit GetSaveUnit() const { return _card ? _card->GetSaveUnit() : Card::SaveUnit{}; }
  void Load(const Card::SaveUnit* saved);

  Card* card() const { return _card; }

 protected:
  void OnStarted() override;

 private:
  Card* _card = nullptr;
  engine::Ref<CardsHandler> _cardsHandler;
};

}  // namespace Tarn::Cards
