#pragma once
// The bot's fixed skill preference, the same for every seed: any active skill before any
// passive one (the offer shows untaken active skills only while the active cap has room, so the
// bot fills the cap first and then levels what it took), each kind in the order below.
//
//   active:  PowerShield, SpinningDefensivePunches, SkyPunch, StraightProjectilePunches,
//            FireGrenade, RicochetPunch, DiggerPunch, WormPunch, FreezeGrenade
//   passive: TotalHP, HPRegen, Damage, AttackSpeed, SkillDamage, CoolDownReduction,
//            AttackRange, SpeedBoost, CollectRange, XPBoost, MoneyBoost
//
// Close-range defence first (it keeps the crowd off a bot that cannot dodge everything), then
// what reaches farther; among the stat skills, staying alive first.
#include <vector>

#include "progression/SkillUIBehaviour.h"

namespace app {

// The offer's cards, most wanted first; cards without a skill go last.
std::vector<Skills::SkillUIBehaviour*> RankOfferCards(std::vector<Skills::SkillUIBehaviour*> cards);

}  // namespace app
