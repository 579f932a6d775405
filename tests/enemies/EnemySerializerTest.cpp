// Building a stage's groups and its boss from the tuning documents, and refusing a bad one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemySerializer.h"
#include "enemies/Shapes/Circle.h"
#include "engine/core/Log.h"
#include "persistence/RemoteHelper.h"
#include "tests/enemies/EnemyTestScene.h"

namespace EnemyTest {
namespace {

using EnemyGroupers::BossData;
using EnemyGroupers::EnemyGroupBehaviour;
using EnemyGroupers::EnemySerializer;

// The name travels with the template, which lets a test read from a group which entry of the
// enemies list it was given. The unit has no other parts because no test here starts the level.
engine::TemplateOf<Enemy::EnemyBehaviour> NamedUnit(const std::string& name) {
  return engine::TemplateOf<Enemy::EnemyBehaviour>(engine::Template(
      name, [](engine::SceneObject& root) { root.AddComponent<Enemy::EnemyBehaviour>(); }));
}

// The circle is made inside the builder, which runs for each group, so every group owns its own
// shape and point table.
engine::TemplateOf<EnemyGroupBehaviour> GroupTemplate() {
  return engine::TemplateOf<EnemyGroupBehaviour>(
      engine::Template("group", [](engine::SceneObject& root) {
        auto& group = root.AddComponent<EnemyGroupBehaviour>();
        auto circle = std::make_unique<EnemyGroupers::Shapes::Circle>(10.0f);
        circle->posCount = 10;
        circle->enemyPlacementAngle = 60;
        circle->enemyPlacementDistance = 3;
        group.shapeValues = std::move(circle);
      }));
}

// Records what the serializer reports through its two callbacks, so tests can check the boss and
// the errors without a real boss object.
class EnemySerializerTest : public EnemySceneTest {
 protected:
  // RemoteHelper is a single shared instance that outlives a test. Without this reset, the
  // document text one test sets would still be there for the next.
  ~EnemySerializerTest() override { RemoteHelper::GetInstance().ResetDocuments(); }

  // Only sets the serializer up. The build happens in the next frame, so a test must set the level
  // and the documents before it calls RunFrames.
  EnemySerializer& MakeSerializer() {
    engine::SceneObject& object = engine::CreateObject("enemies");
    auto& serializer = object.AddComponent<EnemySerializer>();
    serializer.groupTemplate = GroupTemplate();
    serializer.enemies = {NamedUnit("unit0"), NamedUnit("unit1")};
    serializer.bosses = {engine::Template("bossA", [](engine::SceneObject&) {}),
                         engine::Template("bossB", [](engine::SceneObject&) {})};
    // The object's name shows which boss template was used, and the record shows which data went
    // with it.
    serializer.syncBoss = [this](engine::SceneObject& boss, const BossData& data) {
      bossName = boss.name();
      bossRecords.push_back(data);
    };
    serializer.onBuildError = [this](const std::string& message) { errors.push_back(message); };
    return serializer;
  }

  std::string bossName;
  std::vector<BossData> bossRecords;
  std::vector<std::string> errors;
};

// Both counters start with leftover values, so the zeros below come from the serializer and not
// from the fixture.
TEST_F(EnemySerializerTest, BuildsOneGroupPerRecordWithClampedTemplatesAndHandsOnTheBossRecord) {
  // What the last stage's scene left behind: its units went without dying.
  EnemyGroupBehaviour::groupIndexCounter = 5;
  Enemy::EnemyBehaviour::AliveEnemyCount = 779;
  EnemySerializer& serializer = MakeSerializer();
  EXPECT_EQ(EnemySerializer::instance, &serializer);
  // Checked before any frame has run: the unit count is cleared as soon as the component is added.
  EXPECT_EQ(Enemy::EnemyBehaviour::AliveEnemyCount, 0) << "a new stage starts with no units";
  RunFrames(1);
  ASSERT_TRUE(serializer.built());
  EXPECT_FALSE(serializer.HasBuildError());
  EXPECT_EQ(EnemyGroupBehaviour::groupIndexCounter, 0);
  const auto& groups = serializer.groups();
  ASSERT_EQ(groups.size(), 12u);
  // Base indices 0, 0, 1, 0, 0, 2, 0, 1, 1, 0, 2, 1 on two templates.
  const char* expected[] = {"unit0", "unit0", "unit1", "unit0", "unit0", "unit1",
                            "unit0", "unit1", "unit1", "unit0", "unit1", "unit1"};
  for (size_t i = 0; i < groups.size(); ++i) {
    ASSERT_TRUE(groups[i]);
    EXPECT_EQ(groups[i]->groupIndex, static_cast<int>(i));
    // An index past the end takes the last template, so base index 2 becomes 1 and gives unit1, as
    // for groups 5 and 10.
    EXPECT_EQ(groups[i]->enemyTemplate.name(), expected[i]) << i;
    EXPECT_EQ(groups[i]->transform().parent(), &serializer.transform());
  }
  EXPECT_EQ(groups[2]->enemyCount, 150);
  EXPECT_FLOAT_EQ(groups[5]->firstSpawnDelay, 180.0f);
  // A filled table shows that the group's data was applied during the build and did not have to
  // wait for the group's first release.
  EXPECT_FALSE(groups[0]->shapeValues->poses.empty());
  ASSERT_EQ(bossRecords.size(), 1u);
  EXPECT_FLOAT_EQ(bossRecords[0].bossHP, 2600.0f) << "stage 1 plays the boss of key 0";
  EXPECT_EQ(bossName, "bossA");
  ASSERT_TRUE(serializer.boss());
  EXPECT_EQ(serializer.boss()->transform().parent(), &serializer.transform());
  // A second call must keep the 12 groups and not add another 12.
  serializer.BuildStage();
  EXPECT_EQ(serializer.groups().size(), 12u) << "built once";
}

// The level starts at 1, so two steps lead to stage 3. Its boss index is 2 but there are two
// templates, so the last one, bossB, is used. The record itself is handed on with its index
// unchanged.
TEST_F(EnemySerializerTest, ABossIndexBeyondTheTemplatesPicksTheLast) {
  SaveLoadManager::IncreaseFakeLevel();
  SaveLoadManager::IncreaseFakeLevel();
  ASSERT_EQ(SaveLoadManager::GetFakeLevel(), 3);
  MakeSerializer();
  RunFrames(1);
  ASSERT_EQ(bossRecords.size(), 1u);
  EXPECT_EQ(bossRecords[0].bossIndex, 2);
  EXPECT_FLOAT_EQ(bossRecords[0].bossHP, 700.0f);
  EXPECT_EQ(bossName, "bossB");
}

// The record has a text where enemyHP needs a number. The same single message has to reach
// BuildError, the callback and the log, and it must name the member so that the document can be
// corrected.
TEST_F(EnemySerializerTest, AMemberOfTheWrongTypeFailsTheBuildWithOneMessageNamingIt) {
  RemoteHelper::GetInstance().SetDocumentText(
      RemoteHelper::Document::EnemyGroups,
      R"({"1": [{"enemyIndex": 0, "enemyCount": 3, "enemyHP": "lots"}]})", "groups.json");
  engine::ScopedLogCapture log;
  EnemySerializer& serializer = MakeSerializer();
  RunFrames(1);
  EXPECT_TRUE(serializer.HasBuildError());
  EXPECT_NE(serializer.BuildError().find("enemyHP"), std::string::npos) << serializer.BuildError();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], serializer.BuildError());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
  EXPECT_TRUE(serializer.groups().empty());
  // Only the groups document was replaced, yet the boss is not made either: a stage is built whole
  // or not at all.
  EXPECT_TRUE(bossRecords.empty()) << "nothing of the stage is built";
}

}  // namespace
}  // namespace EnemyTest
