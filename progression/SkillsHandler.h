#pragma once
// The skill manager of a run: it runs the level-up offer (wait, pause the game, draw and show
// the cards), takes the picked skill, waits for one more press before resuming, and keeps the
// skills taken this run with their owned-skill cards. Its two multipliers scale the damage and
// cooldown of every skill level.
//
// Offers are queued: each level-up starts one offer routine, and the next one passes its queue
// wait only once the previous panel is shown; its 1 s wait runs in game time, which stands still
// while that panel is open, so it opens shortly after the game resumes from the pick.
//
// A skill picked in one offer and still waiting for its activation is left out of the next
// offer's draw.
//
// When fewer skills can be offered than `selectableSkillCount`, the offer shows only those
// (fewer cards, never repeats or empty cards). When none can be offered at all, no panel opens
// and the game is not paused: there is nothing to choose. Nor does one open once the stage is
// complete or failed.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"
#include "progression/Skill.h"
#include "progression/SkillDamageLedger.h"
#include "progression/SkillNames.h"
#include "progression/SkillUIBehaviour.h"
#include "progression/SkillsDB.h"

namespace Skills {

class SkillsHandler : public engine::Component {
 public:
  static SkillsHandler* instance;

  static constexpr float kQueueWaitSeconds = 1.0f;
  static constexpr float kTakeClickDelay = 0.1f;
  static constexpr float kPanelHideDelay = 0.1f;
  static constexpr float kActivateDelay = 0.9f;

  // --- set with the scene ---
  std::shared_ptr<SkillsDB> skillsDB;
  engine::Ref<engine::SceneObject> skillsParent;
  engine::Ref<engine::Animator> selectSkillPanelAnim;
  engine::Ref<engine::SceneObject> selectSkillPanel;
  engine::TemplateOf<SkillUIBehaviour> uiBehaviourSkillTemplate;
  int selectableSkillCount = 3;
  SkillNames firstSkill = SkillNames::None;
  int maxActiveSkillCount = 4;
  int maxPassiveSkillCount = 4;
  engine::Ref<engine::SceneObject> activeSkillHolder;
  engine::Ref<engine::SceneObject> passiveSkillHolder;
  engine::TemplateOf<SkillUIBehaviour> uiSkillTemplate;
  AdaptiveVariables::AdaptiveFloat damageMultiplier{1.0f};
  AdaptiveVariables::AdaptiveFloat coolDownMultiplier{1.0f};

  // --- run-time state ---
  std::vector<Skill*> activeSkills;
  std::vector<Skill*> passiveSkills;
  int skillEnumCount = 0;
  // What each skill has hit this run.
  SkillDamageLedger damageLedger;

  // Starts one offer; called once for every player level gained.
  void SetSkillSelectUI();
  // Called by an offer card's click.
  void TakeSkill(Skill* skill);

  // Takes `skill` at once, as picks would, up to `level` (1 is the first level, as cards count):
  // activates it when untaken (with its owned-skill card) and raises it level by level, never
  // past its table. For starting a stage with skills already taken.
  void TakeSkillNow(Skill* skill, int level);

  SkillsDB::Caps Caps() const { return {maxActiveSkillCount, maxPassiveSkillCount}; }
  // The skills the next offer would show, card by card (the first-card skill first when set
  // and still offerable).
  std::vector<Skill*> DrawOffer() const;
  // The offer cards now under skillsParent.
  std::vector<SkillUIBehaviour*> OfferCards() const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  engine::Routine SkillSelectEnum();
  engine::Routine TakeSkillEnum(Skill* skill);
  engine::Routine WaitForClickEnum();
  void ShowOffer(const std::vector<Skill*>& offer);
  void AddOwnedCard(Skill* skill);

  // An offer is shown and no card of it has been picked yet.
  bool awaitingPick_ = false;
  // Picked but not yet activated or levelled: kept out of the next draw, so a quick second
  // offer cannot show such a skill with a stale level or take it twice.
  std::vector<Skill*> pendingTakes_;
  // Skills that have their owned-skill card.
  std::vector<Skill*> ownedCards_;
};

}  // namespace Skills
