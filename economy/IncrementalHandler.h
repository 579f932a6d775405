#pragma once
// The three permanent upgrades bought between runs: damage, health and income, in that order.
// Each has a level bought with coins at a price that grows geometrically (p x m^level) and an
// effect factor on a curve from level 0 to maxLevel (flat beyond). When the stage starts, the
// factors are hooked into the player's values as multiplying adapters: the skills' damage
// multiplier, the player's maximum health and the coins' income multiplier. They stay for the
// life of the stage scene, and every read includes the current level, so a purchase counts at
// its next read.
//
// A purchase spends the price truncated to whole coins and stores the new level in one store
// batch, so a killed game never keeps the one without the other. Only the button's
// interactable state gates it: the handler itself checks neither the balance nor the level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/TextLabel.h"

class IncrementalHandler : public engine::Component {
 public:
  // Entry order: the code hooks entry 0 into damage, 1 into health and 2 into income.
  enum Entry { kDamage = 0, kHealth = 1, kIncome = 2 };

  struct Incremental {
    std::string name;
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<engine::TextLabel> priceText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> cover;
    int32_t level = 0;
    int32_t startLevel = 0;
    int32_t maxLevel = 1;
    float offset = 0;
    // The price of the next level; the designer value is the price at level 0.
    float price = 0;
    float effectAmplitude = 0;
    float priceMultiplier = 1;
    bool callEventOnStart = false;
    engine::Curve effectCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Ref<engine::ParticleEffect> buffFX;
    engine::Event<> upgradeEvent;
    float effect = 0;

    // -1 means startLevel. Stores the level and prices it from the level-0 price.
    void SetLevel(int32_t newLevel);
    void CalculateEffect();
    // One level up; answers the price that was current before it.
    float Upgrade();
    // Spends the price and upgrades, committed together.
    void Button();
    void UpdateMoney(int64_t money);
    void SetTexts();
    void Save() const;
    void Load();
    float GetEffectValue() const { return effect; }
  };

  static IncrementalHandler* instance;

  std::vector<Incremental> incrementals;

  // Bound to the three buy buttons.
  void UpgradeButton(int id);
  // The flags have no effect; kept for the callers that pass them.
  void SyncIncrements(bool justPrices = false, bool fromStart = false);
  void Upgrade1() { SyncIncrements(); }
  void Upgrade2() { SyncIncrements(); }
  void Upgrade3() { SyncIncrements(); }

  void DamageUpgrade(float& damage);
  void HPUpgrade(float& hp);
  void IncomeUpgrade(float& income);

  // Takes maxLevel, offset, price, effectAmplitude and priceMultiplier from the incremental
  // tuning document; the game calls it only when that document was replaced (--tuning-dir).
  void SyncRemote();

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  float EffectOf(int entry) const;
};
