/*
 * Orders the offered cards by a single number: Rank gives each card one, lower being better, and
 * RankOfferCards sorts by it.
 */
#include "app/AutoplaySkillChoice.h"

#include <algorithm>
#include <array>

#include "progression/SkillNames.h"

namespace app {

namespace {

using Skills::SkillNames;

constexpr std::array kPreference{
    SkillNames::PowerShield,       SkillNames::SpinningDefensivePunches,
    SkillNames::SkyPunch,          SkillNames::StraightProjectilePunches,
    SkillNames::FireGrenade,       SkillNames::RicochetPunch,
    SkillNames::DiggerPunch,       SkillNames::WormPunch,
    SkillNames::FreezeGrenade,     SkillNames::TotalHP,
    SkillNames::HPRegen,           SkillNames::Damage,
    SkillNames::AttackSpeed,       SkillNames::SkillDamage,
    SkillNames::CoolDownReduction, SkillNames::AttackRange,
    SkillNames::SpeedBoost,        SkillNames::CollectRange,
    SkillNames::XPBoost,           SkillNames::MoneyBoost,
};

// Lower is wanted more: actives before passives whatever the list says, then the list order.
int Rank(const Skills::SkillUIBehaviour* card) {
  // With 20 names listed, actives rank 0 to 20, passives 40 to 60 and a card without a skill 80,
  // so the groups cannot overlap; an unlisted skill takes place 20, last of its kind. TotalHP,
  // tenth in the list, gets 40 + 9 = 49 as a passive.
  constexpr int kUnlisted = static_cast<int>(kPreference.size());
  if (!card || !card->skill) return 4 * kUnlisted;
  const auto found = std::find(kPreference.begin(), kPreference.end(), card->skill->Name());
  const int place = static_cast<int>(found - kPreference.begin());
  return (card->skill->isActiveSkill ? 0 : 2 * kUnlisted) + place;
}

}  // namespace

std::vector<Skills::SkillUIBehaviour*> RankOfferCards(
    std::vector<Skills::SkillUIBehaviour*> cards) {
  // The sort is stable, so cards of equal rank keep the order of the offer.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto* a, const auto* b) { return Rank(a) < Rank(b); });
  return cards;
}

}  // namespace app
