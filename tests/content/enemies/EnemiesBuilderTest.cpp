// The enemies' designer data and what the builder makes from it: distinct unit kinds with
// every part a unit needs and a walk that moves its feet, the group template's spawn points
// outside the view, and the chest with its table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "content/DataError.h"
#include "content/enemies/EnemiesBuilder.h"
#include "content/enemies/EnemyLook.h"
#include "content/progression/PickupTemplates.h"
#include "enemies/EnemySerializer.h"
#include "engine/assets/EmbeddedFiles.h"
#include "persistence/RemoteHelper.h"
#include "stage/GroundHandler.h"
#include "tests/enemies/EnemyTestScene.h"

namespace EnemyTest {
namespace {

using content::DataError;
using content::EnemyDocument;

// Names, colours and looks must each be distinct among the units. A repeated entry makes its set
// smaller than the unit list, so comparing sizes finds it.
TEST(EnemyData, TheBuiltInFileHoldsEveryTunedKindEachLookingItsOwn) {
  const EnemyDocument document = content::LoadEnemyDocument();
  // A lower bound, so the file may hold more kinds than the constant counts.
  ASSERT_GE(document.units.size(), static_cast<size_t>(content::kTunedEnemyKindCount));
  std::set<std::string> names, colours, looks;
  for (const content::UnitLookData& unit : document.units) {
    names.insert(unit.name);
    colours.insert(unit.color);
    // The look leaves colour out on purpose: two kinds that share body, mood and feature fail here
    // even when their colours differ.
    looks.insert(unit.body + unit.mood + unit.feature);
  }
  EXPECT_EQ(names.size(), document.units.size());
  EXPECT_EQ(colours.size(), document.units.size());
  EXPECT_EQ(looks.size(), document.units.size());
  float chances = 0;
  std::set<std::string> pickups;
  for (const content::ChestItemData& row : document.chest.items) {
    chances += row.chance;
    pickups.insert(row.item);
  }
  // The slack of 1e-5 absorbs float rounding in the running sum, and a total below one passes too.
  EXPECT_LE(chances, 1.0f + 1e-5f);
  EXPECT_EQ(pickups, (std::set<std::string>{"money", "hp", "bomb", "magnet", "xp"}));
}

// Each case spoils a single value in a fresh copy of the shipped file, so the error can come only
// from that value and the expected member path is exact.
TEST(EnemyData, ABadFileIsRefusedWithTheFileAndTheMemberNamed) {
  const std::string good(*engine::FindEmbeddedFile(content::kEnemyDataFile));
  struct Case {
    std::string from, to, member;
  };
  // The replacement hits the first match in the file, so an index such as units[4] is the place of
  // the first unit with a cone body. Reordering or retuning the data file means updating these
  // strings and indices with it.
  const Case cases[] = {
      {R"("body": "cone")", R"("body": "pyramid")", "units[4].body"},
      {R"("colliderRadius": 0.5)", R"("colliderRadius": "wide")", "unit.colliderRadius"},
      {R"("eyes": 1, "mood": "frown", "feature": "none")",
       R"("eyes": 3, "mood": "frown", "feature": "none")", "units[2].eyes"},
      {R"("item": "bomb")", R"("item": "rocket")", "chest.items[2].item"},
      {R"("distance": 2)", R"("distance": 0)", "group.shape.distance"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    // Stops when the data no longer contains the text; replace() at npos would throw
    // std::out_of_range instead of naming the stale case.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    try {
      content::ParseEnemyDocument(text, "enemies/enemies.json");
      ADD_FAILURE() << c.member << " was accepted";
    } catch (const DataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("enemies/enemies.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.member), std::string::npos) << message;
    }
  }
}

// The destructor hands over an empty set of pickup templates after each test, so those set by the
// chest test are not left for a later one.
class EnemiesBuilderTest : public EnemySceneTest {
 protected:
  ~EnemiesBuilderTest() override { content::SetStagePickupTemplates({}); }
};

TEST_F(EnemiesBuilderTest, EveryUnitKindIsACompleteUnitThatWalksAndFreezesWithItsLooks) {
  const auto templates = content::MakeEnemyTemplates(content::LoadEnemyDocument());
  ASSERT_EQ(templates.size(), content::LoadEnemyDocument().units.size());
  ui().StartLevel();
  for (size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].name());
    Enemy::EnemyBehaviour* unit = templates[i].Instantiate();
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(unit->agent && unit->_collider && unit->anim && unit->dieFX && unit->hitPos);
    ASSERT_TRUE(unit->damageMesh && unit->frozenMesh);
    EXPECT_EQ(unit->sceneObject().layer(), GameLayers::kEnemy);
    EXPECT_GT(unit->HitPos().position().y, 0.3f) << "attacks aim at the body, not the feet";
    // Lines the units up at x 12 and two apart in z, so they don't start on one spot: unit 0
    // stands at -11, unit 1 at -9, unit 5 at -1.
    unit->transform().SetPosition({12.0f, 0.0f, 2.0f * static_cast<float>(i) - 11.0f});
    unit->SetEnemy(100, 0, 1, 4);
    EXPECT_FALSE(unit->damageMesh->activeInHierarchy());
    EXPECT_FALSE(unit->frozenMesh->activeInHierarchy());

    auto* rig = dynamic_cast<content::UnitRig*>(unit->anim->rig());
    ASSERT_NE(rig, nullptr);
    // Foot, phase and aim point are sampled before time runs, since the checks below compare
    // against them after 0.6 seconds of walking.
    const glm::vec3 footBefore = rig->leftFoot->transform().localPosition();
    const float phaseBefore = rig->phase();
    // Taken relative to the unit's root, so the distance it walks does not count as movement of
    // the aim point.
    const glm::vec3 aimBefore = unit->HitPos().position() - unit->transform().position();
    RunSeconds(0.6);
    EXPECT_GT(rig->walkBlend(), 0.5f) << "it walks";
    EXPECT_EQ(unit->HitPos().position() - unit->transform().position(), aimBefore)
        << "the aim point does not bob with the posed body";
    EXPECT_NE(rig->phase(), phaseBefore);
    EXPECT_GT(glm::distance(rig->leftFoot->transform().localPosition(), footBefore), 0.0f);

    unit->Freeze(1, 0.5f, 0);
    EXPECT_TRUE(unit->frozenMesh->activeInHierarchy());
    unit->GetStunned(1);
    // Read after the stun with no frame in between, so exact equality is fair: a single step of
    // the walk cycle during the next 0.2 seconds would change it.
    const float stunnedPhase = rig->phase();
    RunSeconds(0.2);
    EXPECT_EQ(rig->phase(), stunnedPhase) << "a stunned unit's pose stands still";
    unit->TakeDamage(1, {});
    EXPECT_TRUE(unit->damageMesh->activeInHierarchy());
    // The effect is fetched before the unit dies, so the check afterwards does not have to go
    // through the unit's own reference.
    engine::ParticleEffect* burst = unit->dieFX.get();
    unit->Die(false);
    EXPECT_TRUE(burst->isPlaying());
  }
}

TEST_F(EnemiesBuilderTest, TheGroupTemplatePlacesEveryStageGroupsPointsOutsideTheView) {
  const EnemyDocument document = content::LoadEnemyDocument();
  const auto groupTemplate = content::MakeGroupTemplate(document.group);
  const auto units = content::MakeEnemyTemplates(document);
  const auto records = RemoteHelper::GetInstance().GetEnemyGroupData(1);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EnemyGroupers::EnemyGroupBehaviour* group = groupTemplate.Instantiate();
    ASSERT_NE(group, nullptr);
    // One unit kind serves every record, because the test looks only at where the points fall.
    group->SetData(records[i], units[0], static_cast<int>(i));
    const auto& poses = group->shapeValues->poses;
    EXPECT_EQ(poses.size(), 60u);
    const content::SpawnZoneData& view = document.group.viewZone;
    for (const glm::vec3& p : poses) {
      // The zone's size works as a half extent: with a centre of 0 and a size of 5, x is in view
      // between -5 and 5. A point is in view only when both axes are inside, and one exactly on
      // the edge counts as outside.
      const bool inView =
          std::abs(p.x - view.pos.x) < view.size.x && std::abs(p.z - view.pos.z) < view.size.z;
      EXPECT_FALSE(inView) << p.x << ", " << p.z;
    }
  }
}

TEST_F(EnemiesBuilderTest, BuildEnemiesMakesTheStagesGroupsAndHandsTheArenaItsChest) {
  // The ground must exist before BuildEnemies runs, as the check below expects its chest to be
  // filled in by that call.
  GroundHandler& ground = engine::CreateObject("ground").AddComponent<GroundHandler>();
  content::StageContext stage;
  content::BuildEnemies(stage);
  EXPECT_FALSE(ground.chest.IsEmpty()) << "the arena places the chests";
  ASSERT_NE(EnemyGroupers::EnemySerializer::instance, nullptr);
  EXPECT_EQ(EnemyGroupers::EnemySerializer::instance->enemies.size(),
            content::LoadEnemyDocument().units.size());
  // The groups are counted only after a frame has run, while the enemy templates above are already
  // there straight after the build.
  RunFrames(1);
  EXPECT_EQ(EnemyGroupers::EnemySerializer::instance->groups().size(),
            RemoteHelper::GetInstance().GetEnemyGroupData(SaveLoadManager::GetFakeLevel()).size());
  ui().StartLevel();
  RunSeconds(1.0);
  EXPECT_GE(Enemy::EnemyBehaviour::AliveEnemyCount, 3) << "the first group pours in";
}

TEST_F(EnemiesBuilderTest, TheChestBreaksIntoAPickupOfItsTable) {
  content::PickupTemplates pickups;
  pickups.gems = {GemTemplate()};
  // Every kind of pickup is made from the gem template, so GemCount() sees the drop whichever row
  // of the table is drawn.
  pickups.coins = pickups.health = pickups.bomb = pickups.magnet = GemTemplate();
  content::SetStagePickupTemplates(std::move(pickups));
  Enemy::ChestBehaviour* chest = content::ChestTemplate().Instantiate();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->sceneObject().layer(), GameLayers::kChest);
  EXPECT_EQ(chest->items.size(), 5u);
  EXPECT_TRUE(chest->openFX);
  chest->transform().SetPosition({2, 0, 2});
  // A single point of damage is enough to break the chest, and exactly one pickup must come out.
  chest->TakeDamage(1, {});
  EXPECT_TRUE(chest->IsDead());
  EXPECT_EQ(GemCount(), 1);
}

}  // namespace
}  // namespace EnemyTest
