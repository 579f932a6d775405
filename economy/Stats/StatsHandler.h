#pragma once
// The permanent stats: one row (StatUnit) per stat sells its next level for a price that rises
// by the row's `offset` after each purchase. Levels are stored; prices start again from the
// designer's value whenever the handler wakes. A purchase spends and stores the new level in one
// store batch.
//
// Other code reads the effects through GetStatValue / GetStat and hears of purchases through
// OnStatChanged (the stage's permanent boosts read them at every use).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyTypes.h"
#include "economy/Stats/Stat.h"
#include "economy/Stats/StatUI.h"
#include "economy/Stats/StatsDB.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarn::Stats {

class StatsHandler : public engine::Component {
 public:
  struct StatUnit {
    // Must equal the row's index.
    int32_t id = 0;
    StatTypes statType = StatTypes::Attack;
    Stat* stat = nullptr;
    // Purchase counter; starts at the stored level.
    int32_t level = 0;
    // "Prefix of effect texts."
    std::string prefix;
    // "Suffix of effect texts."
    std::string suffix;
    // "Change this if you have fake stat values. e.g. You have 0.54 damage stat but you want to
    // show it as 54, than set this to 100."
    float UITextMultiplier = 1;
    // "Offset of effect texts. Usefull if you want to show 0.01 as 1.01." Also the price rise
    // per purchase.
    float offset = 0;
    // "Is effect texts using unit text? Such as 1.3K, 1.3M etc."
    bool isUsingUnitText = false;
    engine::Ref<StatUI> statUI;
    float price = 0;

    void Init(StatsHandler& handler);
    void SetText(const Stat& shown);
    void UpdateUI();
    void UpdatePurchaseUI() { UpdateUI(); }
    void Buy(StatsHandler& handler);
    bool CanBuy() const { return stat && level < stat->MaxLevel(); }
    StatTypes StatType() const { return statType; }
    float GetEffect() const { return stat ? stat->GetEffect() : 0.0f; }
    // The shown form of one effect value: prefix, number, suffix.
    std::string EffectText(float effect) const;
  };

  static engine::Ref<StatsHandler> Instance;
  // The registered handler, else the first in the loaded scene (inactive objects too).
  static StatsHandler* GetInstance();

  std::vector<StatUnit> stats;
  std::shared_ptr<StatsDB> statsDB;
  std::vector<std::function<void()>> OnStatChanged;
  CurrencyTypes BuyCurrencyType = CurrencyTypes::Coins;

  void InitStats();
  Stat* GetStat(StatTypes statType) const;
  // 0 for a type the table lacks.
  float GetStatValue(StatTypes statType) const;
  void UpgradeStat(int i);
  void UpdateStats();
  void UpdatePurchaseUI();

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
};

}  // namespace Tarn::Stats
