#pragma once
// One stat's row on the stats panel: icon, name, description, "Level {0}", the effect now and
// after the next level, the price, the maxed-out marker and a buy control (a normal button or
// a hold-to-repeat one).
#include <functional>
#include <string>
#include <vector>

#include "economy/Stats/Stat.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/HoldButton.h"

namespace Tarn::Stats {

class StatUI : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> levelMaxedOut;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TextLabel> nameText;
  engine::Ref<engine::TextLabel> descriptionText;
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::TextLabel> priceText;
  engine::Ref<engine::TextLabel> from;
  engine::Ref<engine::TextLabel> to;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<HoldButton> holdButton;
  std::vector<engine::Ref<engine::ParticleEffect>> onPurchaseFXs;
  // "\"purchase\" named trigger will be triggered on purchase."
  std::vector<engine::Ref<engine::Animator>> onPurchaseAnimators;
  std::vector<std::function<void()>> onPurchased;
  const Stat* stat = nullptr;

  void Init(const Stat& shown);
  // `canBuy`: the stat is below its maximum; the balance is asked here.
  void UpdateUI(float price, bool canBuy);
  void SetFromToTexts(const std::string& fromText, const std::string& toText);
  void SetInteractable(bool interactable);
  // Bound to the row's control.
  void Buy();
  void OnPurchasedSucceeded();
};

}  // namespace Tarn::Stats
