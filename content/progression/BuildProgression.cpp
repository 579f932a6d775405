/*
 * Puts together the experience and skill systems of a stage and the interface they drive.
 * BuildProgression loads the data and prepares the skill database and pickup templates, then
 * builds the widgets, and only then the two handlers, which are given those widgets to work with.
 * Without any layer to build on, the handlers are still made, with their widget links left at the
 * defaults.
 */
#include "content/progression/BuildProgression.h"

#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "content/progression/PickupTemplates.h"
#include "content/progression/ProgressionData.h"
#include "content/progression/SkillIcons.h"
#include "content/progression/SkillLookData.h"
#include "content/progression/SkillOfferUI.h"
#include "content/progression/SkillTemplates.h"
#include "engine/core/Engine.h"
#include "engine/effects/ColorGradient.h"
#include "engine/effects/ParticleEffect.h"
#include "player/PlayerBehaviour.h"
#include "progression/SkillsDBLoader.h"
#include "progression/SkillsHandler.h"
#include "progression/XPHandler.h"

namespace content {

namespace {

// A golden fountain of sparks around the player.
engine::ParticleEffect& BuildLevelUpEffect() {
  // The player is looked up once, here, so it has to be in the scene already for the effect to
  // follow it; otherwise the parent stays null.
  engine::Transform* parent = nullptr;
  if (auto* body = engine::CurrentWorld().FindComponent<PlayerBehaviour>()) {
    parent = &body->transform();
  }
  engine::SceneObject& holder = engine::CreateObject("Level Up FX", parent);
  holder.transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
  // Points the holder's forward axis straight up. The second vector is z because an up hint
  // parallel to the forward axis would leave the rotation undefined.
  holder.transform().SetLocalRotation(engine::LookRotation({0, 1, 0}, {0, 0, 1}));
  auto& sparks = holder.AddComponent<engine::ParticleEffect>();
  sparks.playOnAwake = false;
  sparks.looping = false;
  sparks.duration = 0.6f;
  // No steady stream: the sparks come only from the bursts, 36 at the start and 18 more after 0.15
  // s, well inside the 0.6 s duration.
  sparks.emissionRate = 0.0f;
  sparks.bursts = {{0.0f, 36}, {0.15f, 18}};
  sparks.startLifetime = {0.6f, 1.1f};
  sparks.startSpeed = {4.0f, 7.5f};
  sparks.startSize = {0.15f, 0.35f};
  sparks.startColor = {1.0f, 0.86f, 0.3f, 1.0f};
  sparks.gravityModifier = 0.7f;
  sparks.shape.angle = 35.0f;
  sparks.shape.radius = 0.4f;
  // Alpha reaches 0 at the end of a spark's life, so it fades out instead of popping away.
  sparks.colorOverLifetime = engine::ColorGradient({{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                                                    {0.7f, {1.0f, 0.7f, 1.0f, 0.9f}},
                                                    {1.0f, {0.8f, 0.5f, 1.0f, 0.0f}}});
  return sparks;
}

void BuildExperience(const ExperienceData& data, const PickupTemplates& templates,
                     const LevelBar& bar) {
  engine::SceneObject& object = engine::CreateObject("XP Handler");
  auto& xp = object.AddComponent<XPHandler>();
  // Gem sizes and templates are paired by index, so templates must hold an entry for each gem in
  // data. BuildProgression makes them from the same experience data.
  for (std::size_t i = 0; i < data.gems.size(); ++i) {
    XPHandler::XPUnit unit;
    unit.maxXP = data.gems[i].maxXP;
    unit.xpHolder = templates.gems[i];
    xp.xpUnits.push_back(std::move(unit));
  }
  xp.neededXPs = data.neededXPs;
  xp.spawnRange = data.spawnRange;
  xp.spawnRandomRange = data.spawnRandomRange;
  xp.spawnCount = data.spawnCount;
  xp.xpMultiplier.Set(data.xpMultiplier);
  xp.levelUpGap = data.levelUpGap;
  xp.xpSlider = bar.slider;
  xp.levelText = bar.levelText;
  xp.levelUpFX = &BuildLevelUpEffect();
}

void BuildSkills(const SkillOfferData& data, std::shared_ptr<Skills::SkillsDB> db,
                 const OfferPanel& panel, const OwnedSkillRows& rows) {
  engine::SceneObject& object = engine::CreateObject("Skills Handler");
  auto& skills = object.AddComponent<Skills::SkillsHandler>();
  skills.skillsDB = std::move(db);
  skills.skillsParent = panel.skillsParent;
  skills.selectSkillPanel = panel.selectSkillPanel;
  skills.selectSkillPanelAnim = panel.selectSkillPanelAnim;
  skills.uiBehaviourSkillTemplate = OfferCardTemplate();
  skills.uiSkillTemplate = OwnedCardTemplate();
  skills.activeSkillHolder = rows.activeSkillHolder;
  skills.passiveSkillHolder = rows.passiveSkillHolder;
  skills.selectableSkillCount = data.selectableSkillCount;
  // A name that matches no skill becomes None here rather than an error.
  skills.firstSkill =
      Skills::SkillNameFromString(data.firstSkill).value_or(Skills::SkillNames::None);
  skills.maxActiveSkillCount = data.maxActiveSkillCount;
  skills.maxPassiveSkillCount = data.maxPassiveSkillCount;
  skills.damageMultiplier.Set(data.damageMultiplier);
  skills.coolDownMultiplier.Set(data.coolDownMultiplier);
}

}  // namespace

void BuildProgression(StageContext& stage) {
  // Everything is read before anything is made.
  const ProgressionData data = LoadProgressionData();
  std::shared_ptr<Skills::SkillsDB> db = Skills::SharedSkillsDB();
  // Icons and templates are put into the shared database itself, before the skills handler
  // receives it.
  ResolveSkillIcons(*db);
  AttachSkillTemplates(*db, BuiltinSkillLooks());

  PickupTemplates templates = MakePickupTemplates(data.experience, data.pickups);

  engine::SceneObject* hud = stage.hudLayer.get();
  // Panels share the head-up layer's design space (1080 x 1920 units whatever the screen);
  // without one, the canvas itself.
  engine::SceneObject* canvas = stage.canvas ? &stage.canvas->sceneObject() : nullptr;
  // The layer's parent wins over the stage canvas. With no layer, the canvas serves as both; with
  // neither, both pointers stay null and the two blocks below are skipped.
  if (hud && hud->transform().parent()) canvas = &hud->transform().parent()->sceneObject();
  if (!hud) hud = canvas;
  LevelBar bar;
  OwnedSkillRows rows;
  OfferPanel panel;
  if (hud) {
    bar = BuildLevelBar(*hud);
    rows = BuildOwnedSkillRows(*hud);
  }
  if (canvas) {
    panel = BuildOfferPanel(*canvas, data.skills.selectableSkillCount);
    // Comes after the offer panel because the hint is handed that panel.
    BuildContinueHint(*canvas, panel.selectSkillPanel);
  }

  BuildExperience(data.experience, templates, bar);
  BuildSkills(data.skills, std::move(db), panel, rows);
  // Must stay last: the templates are moved away here, and BuildExperience still reads their gems
  // above.
  SetStagePickupTemplates(std::move(templates));
}

}  // namespace content
