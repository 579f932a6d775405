#pragma once
// The stat skills: the passive skills of the level-up offer. Each one, once taken, registers an
// adapter on one adaptive value of the player (or of the experience counter, the skill manager
// or the coin wallet) and leaves it there for the rest of the stage. The adapter reads the
// skill's current level on every read, so a level-up takes effect at the next read without
// registering anything again.
//
// Factor skills multiply the value by their level field; TotalHP and HPRegen replace it with
// theirs. Adapters run in registration order, so a factor registered after a replacing adapter
// applies to the level value, and several skills on one value multiply in the order taken.
//
// The owners of the adapted values are reached through their single instances when the skill is
// activated; a missing owner is logged and the skill then changes nothing.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"
#include "progression/Skill.h"

namespace Skills::Stats {

using AdaptiveVariables::AdaptiveFloat;

// What every stat skill answers, whatever its level record.
class IStatSkill {
 public:
  virtual ~IStatSkill() = default;
  // The value this skill adapts, from its owner's single instance; null without one.
  virtual AdaptiveFloat* AdaptedValue() const = 0;
};

// A passive skill that adapts one value while taken.
template <class Row>
class StatSkill : public LeveledSkill<Row>, public IStatSkill {
 public:
  void Activate() override {
    Skill::Activate();
    if (AdaptiveFloat* value = AdaptedValue()) {
      value->AddAdapter(MakeAdapter());
    } else {
      ReportMissingOwner();
    }
  }
  void Deactivate() override {
    if (AdaptiveFloat* value = AdaptedValue()) value->RemoveAdapter(MakeAdapter());
  }

 protected:
  using LeveledSkill<Row>::LeveledSkill;

  virtual AdaptiveFloat::Adapter MakeAdapter() = 0;
  // The level's factor applied to `value`; nothing while the table is empty.
  void Scale(float& value, float Row::*field) const {
    if (!this->levels.empty()) value *= this->CurrentLevel().*field;
  }
  void Replace(float& value, float Row::*field) const {
    if (!this->levels.empty()) value = this->CurrentLevel().*field;
  }

 private:
  void ReportMissingOwner() const {
    engine::Log::Warning("Skill " + std::string(ToString(this->Name())) +
                         ": the value it raises has no owner in this scene, so it does nothing");
  }
};

// --- level records (each is nested in its skill class under the name given there) ---

#define FISTFALL_STAT_LEVEL(Record, field)   \
  struct Record : Skill::SkillLevel {        \
    float field = 0;                         \
    template <class Visitor>                 \
    void VisitFields(Visitor&& visit) {      \
      Skill::SkillLevel::VisitFields(visit); \
      visit(#field, field);                  \
    }                                        \
  };

namespace levels {
FISTFALL_STAT_LEVEL(AttackRangeSkillLevel, attackRange)
FISTFALL_STAT_LEVEL(AttackSpeedSkillLevel, attackSpeed)
FISTFALL_STAT_LEVEL(CollectRangeSkillLevel, range)
FISTFALL_STAT_LEVEL(CoolDownReductionSkillLevel, coolDownReduction)
FISTFALL_STAT_LEVEL(HpRegenSkillLevel, hpRegen)
FISTFALL_STAT_LEVEL(MoneyBoostSkillLevel, moneyBoost)
FISTFALL_STAT_LEVEL(SpeedBoostSkillLevel, speedBoost)
FISTFALL_STAT_LEVEL(TotalHpSkillLevel, hp)
FISTFALL_STAT_LEVEL(XpBoostSkillLevel, xpBoost)
// Damage and SkillDamage multiply by the inherited `damage` as stored.
struct DamageSkillLevel : Skill::SkillLevel {};
struct SkillDamageSkillLevel : Skill::SkillLevel {};
}  // namespace levels

#undef FISTFALL_STAT_LEVEL

// --- the eleven skills ---

class AttackRange final : public StatSkill<levels::AttackRangeSkillLevel> {
 public:
  using AttackRangeSkillLevel = levels::AttackRangeSkillLevel;
  AttackRange() : StatSkill(SkillNames::AttackRange) {}
  void ChangeAttackRange(float& value) { Scale(value, &AttackRangeSkillLevel::attackRange); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &AttackRange::ChangeAttackRange}; }
};

class AttackSpeed final : public StatSkill<levels::AttackSpeedSkillLevel> {
 public:
  using AttackSpeedSkillLevel = levels::AttackSpeedSkillLevel;
  AttackSpeed() : StatSkill(SkillNames::AttackSpeed) {}
  void ChangeAttackSpeed(float& value) { Scale(value, &AttackSpeedSkillLevel::attackSpeed); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &AttackSpeed::ChangeAttackSpeed}; }
};

class CollectRange final : public StatSkill<levels::CollectRangeSkillLevel> {
 public:
  using CollectRangeSkillLevel = levels::CollectRangeSkillLevel;
  CollectRange() : StatSkill(SkillNames::CollectRange) {}
  void ChangeRange(float& value) { Scale(value, &CollectRangeSkillLevel::range); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &CollectRange::ChangeRange}; }
};

class CoolDownReduction final : public StatSkill<levels::CoolDownReductionSkillLevel> {
 public:
  using CoolDownReductionSkillLevel = levels::CoolDownReductionSkillLevel;
  CoolDownReduction() : StatSkill(SkillNames::CoolDownReduction) {}
  void ChangeCoolDownReduction(float& value) {
    Scale(value, &CoolDownReductionSkillLevel::coolDownReduction);
  }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override {
    return {this, &CoolDownReduction::ChangeCoolDownReduction};
  }
};

class Damage final : public StatSkill<levels::DamageSkillLevel> {
 public:
  using DamageSkillLevel = levels::DamageSkillLevel;
  Damage() : StatSkill(SkillNames::Damage) {}
  void ChangeDamage(float& value) { Scale(value, &DamageSkillLevel::damage); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &Damage::ChangeDamage}; }
};

class HPRegen final : public StatSkill<levels::HpRegenSkillLevel> {
 public:
  using HpRegenSkillLevel = levels::HpRegenSkillLevel;
  HPRegen() : StatSkill(SkillNames::HPRegen) {}
  void ChangeHPRegen(float& value) { Replace(value, &HpRegenSkillLevel::hpRegen); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &HPRegen::ChangeHPRegen}; }
};

class MoneyBoost final : public StatSkill<levels::MoneyBoostSkillLevel> {
 public:
  using MoneyBoostSkillLevel = levels::MoneyBoostSkillLevel;
  MoneyBoost() : StatSkill(SkillNames::MoneyBoost) {}
  void ChangeMoneyBoost(float& value) { Scale(value, &MoneyBoostSkillLevel::moneyBoost); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &MoneyBoost::ChangeMoneyBoost}; }
};

class SkillDamage final : public StatSkill<levels::SkillDamageSkillLevel> {
 public:
  using SkillDamageSkillLevel = levels::SkillDamageSkillLevel;
  SkillDamage() : StatSkill(SkillNames::SkillDamage) {}
  void ChangeDamage(float& value) { Scale(value, &SkillDamageSkillLevel::damage); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &SkillDamage::ChangeDamage}; }
};

class SpeedBoost final : public StatSkill<levels::SpeedBoostSkillLevel> {
 public:
  using SpeedBoostSkillLevel = levels::SpeedBoostSkillLevel;
  SpeedBoost() : StatSkill(SkillNames::SpeedBoost) {}
  void ChangeSpeedBoost(float& value) { Scale(value, &SpeedBoostSkillLevel::speedBoost); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &SpeedBoost::ChangeSpeedBoost}; }
};

class TotalHP final : public StatSkill<levels::TotalHpSkillLevel> {
 public:
  using TotalHpSkillLevel = levels::TotalHpSkillLevel;
  TotalHP() : StatSkill(SkillNames::TotalHP) {}
  void ChangeHP(float& value) { Replace(value, &TotalHpSkillLevel::hp); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &TotalHP::ChangeHP}; }
};

class XPBoost final : public StatSkill<levels::XpBoostSkillLevel> {
 public:
  using XpBoostSkillLevel = levels::XpBoostSkillLevel;
  XPBoost() : StatSkill(SkillNames::XPBoost) {}
  void ChangeXPBoost(float& value) { Scale(value, &XpBoostSkillLevel::xpBoost); }
  AdaptiveFloat* AdaptedValue() const override;

 protected:
  AdaptiveFloat::Adapter MakeAdapter() override { return {this, &XPBoost::ChangeXPBoost}; }
};

}  // namespace Skills::Stats
