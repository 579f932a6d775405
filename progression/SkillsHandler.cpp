#include "progression/SkillsHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "foundations/Helpers/SceneObjectExtensions.h"
#include "presentation/PanelKeys.h"
#include "presentation/PressGuard.h"
#include "stage/InGameUI.h"

namespace Skills {

SkillsHandler* SkillsHandler::instance = nullptr;

void SkillsHandler::OnCreated() {
  instance = this;
  if (skillsDB) skillsDB->Init();
}

void SkillsHandler::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void SkillsHandler::SetSkillSelectUI() {
  StartRoutine(SkillSelectEnum());
}

std::vector<Skill*> SkillsHandler::DrawOffer() const {
  if (!skillsDB) return {};
  Skill* first = firstSkill == SkillNames::None ? nullptr : skillsDB->GetSkill(firstSkill);
  // A pick still waiting for its activation already counts towards its kind's cap.
  std::vector<Skill*> active = activeSkills;
  std::vector<Skill*> passive = passiveSkills;
  for (Skill* pending : pendingTakes_) {
    std::vector<Skill*>& taken = pending->isActiveSkill ? active : passive;
    if (std::find(taken.begin(), taken.end(), pending) == taken.end()) taken.push_back(pending);
  }
  std::vector<Skill*> candidates = skillsDB->GetOfferableSkills(active, passive, Caps());
  std::erase_if(candidates, [this](Skill* skill) {
    return std::find(pendingTakes_.begin(), pendingTakes_.end(), skill) != pendingTakes_.end();
  });
  const bool firstOfferable = first && std::erase(candidates, first) > 0;
  // The first card shows the chosen skill only while it has a level left to give; after that
  // the offer is an ordinary draw, so no card describes a level beyond its table.
  engine::Log::Info(std::to_string(activeSkills.size()) + " " +
                    std::to_string(passiveSkills.size()));
  std::vector<Skill*> offer;
  if (firstOfferable) offer.push_back(first);
  const int drawCount = selectableSkillCount - static_cast<int>(offer.size());
  for (Skill* drawn : SkillsDB::DrawDistinct(std::move(candidates), drawCount)) {
    offer.push_back(drawn);
  }
  return offer;
}

std::vector<SkillUIBehaviour*> SkillsHandler::OfferCards() const {
  std::vector<SkillUIBehaviour*> cards;
  if (!skillsParent) return cards;
  for (engine::Transform* child : skillsParent->transform().children()) {
    engine::SceneObject& card = child->sceneObject();
    if (card.IsDestroyPending() || card.IsDestroyed()) continue;
    if (auto* behaviour = card.GetComponent<SkillUIBehaviour>()) cards.push_back(behaviour);
  }
  return cards;
}

engine::Routine SkillsHandler::SkillSelectEnum() {
  co_await engine::WaitWhile{[this] { return skillEnumCount > 0; }};
  skillEnumCount += 1;
  co_await engine::WaitSeconds{kQueueWaitSeconds};
  // Gems collected while walking on the start screen open their offers once play begins, not
  // over the start panel.
  while (InGameUI::instance && !InGameUI::instance->levelStarted) co_await engine::NextFrame{};
  const std::vector<Skill*> offer = DrawOffer();
  if (InGameUI::instance && InGameUI::instance->levelFinished) {
    // A gem that lands as the stage ends must not stop the game over its last panel.
    engine::Log::Info("SkillsHandler: the stage is over, no offer");
  } else if (offer.empty()) {
    engine::Log::Info("SkillsHandler: every skill is at its last level, no offer this time");
  } else {
    if (InGameUI::instance) InGameUI::instance->StopGame(false);
    ShowOffer(offer);
  }
  skillEnumCount -= 1;
}

void SkillsHandler::ShowOffer(const std::vector<Skill*>& offer) {
  if (skillsParent) {
    for (engine::Transform* child : skillsParent->transform().children()) {
      engine::Destroy(child->sceneObject());
    }
  }
  if (selectSkillPanel) selectSkillPanel->SetActive(true);
  engine::Transform* parent = skillsParent ? &skillsParent->transform() : nullptr;
  for (Skill* skill : offer) {
    if (SkillUIBehaviour* card = uiBehaviourSkillTemplate.Instantiate(parent)) {
      card->SetSkill(skill);
    }
  }
  awaitingPick_ = true;
}

void SkillsHandler::TakeSkill(Skill* skill) {
  // One pick per offer: a second tap before the panel hides must not take another skill.
  if (!skill || !awaitingPick_) return;
  awaitingPick_ = false;
  pendingTakes_.push_back(skill);
  StartRoutine(TakeSkillEnum(skill));
  AddOwnedCard(skill);
  StartRoutine(WaitForClickEnum());
}

void SkillsHandler::AddOwnedCard(Skill* skill) {
  const engine::Ref<engine::SceneObject>& holder =
      skill->isActiveSkill ? activeSkillHolder : passiveSkillHolder;
  if (std::find(ownedCards_.begin(), ownedCards_.end(), skill) != ownedCards_.end()) return;
  if (skill->IsActivated) return;
  ownedCards_.push_back(skill);
  if (!uiSkillTemplate) return;
  if (SkillUIBehaviour* card =
          uiSkillTemplate.Instantiate(holder ? &holder->transform() : nullptr)) {
    card->SetSkill(skill);
  }
}

void SkillsHandler::TakeSkillNow(Skill* skill, int level) {
  if (!skill) return;
  if (!skill->IsActivated) {
    AddOwnedCard(skill);
    skill->Activate();
    (skill->isActiveSkill ? activeSkills : passiveSkills).push_back(skill);
  }
  while (skill->Level() + 1 < std::min(level, skill->maxLevel())) skill->LevelUp();
}

engine::Routine SkillsHandler::TakeSkillEnum(Skill* skill) {
  co_await engine::WaitRealSeconds{kTakeClickDelay};
  Tarn::Helpers::SceneObjectExtensions::SetActive(selectSkillPanel, false, *this, kPanelHideDelay);
  if (selectSkillPanelAnim) selectSkillPanelAnim->SetTrigger("hide");
  co_await engine::WaitSeconds{kActivateDelay};
  if (const auto pending = std::find(pendingTakes_.begin(), pendingTakes_.end(), skill);
      pending != pendingTakes_.end()) {
    pendingTakes_.erase(pending);
  }
  if (skill->IsActivated) {
    skill->LevelUp();
    co_return;
  }
  skill->Activate();
  (skill->isActiveSkill ? activeSkills : passiveSkills).push_back(skill);
}

engine::Routine SkillsHandler::WaitForClickEnum() {
  co_await engine::NextFrame{};
  // The tap that picked the card, or a quick second one, is not yet the one to continue.
  co_await engine::WaitRealSeconds{PressGuard::kSeconds};
  co_await engine::WaitUntil{[] {
    return engine::Input().pointerPressedThisFrame() || PanelKeys::ConfirmPressedThisFrame();
  }};
  if (InGameUI::instance) InGameUI::instance->ContinueGame(false);
}

}  // namespace Skills
