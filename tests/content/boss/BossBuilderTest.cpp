// The boss content: the boss data file, the eight boss templates against every built-in boss
// record, and a real stage scene in which the boss enters, fights and falls.
#include "content/DataError.h"
#include "content/boss/BossBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "content/arena/ArenaBuilder.h"
#include "content/boss/BossData.h"
#include "content/enemies/EnemiesBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "content/progression/BuildProgression.h"
#include "content/stage/StageScene.h"
#include "enemies/Boss/BossBehaviour.h"
#include "enemies/EnemySerializer.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/RemoteHelper.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerBehaviour.h"
#include "stage/InGameUI.h"
#include "tests/support/TestFrame.h"

namespace {

using Enemy::Boss::BossBehaviour;

class BossBuilderTest : public ::testing::Test {
 protected:
  BossBuilderTest() { SaveLoadManager::UseStore(store.get()); }
  ~BossBuilderTest() override {
    RemoteHelper::GetInstance().ResetDocuments();
    SaveLoadManager::UseStore(nullptr);
    BossBehaviour::IsBossActive = false;
  }
  void RunSeconds(double seconds) {
    for (long long i = 0; i < std::llround(seconds / kFrame); ++i) engine.RunFrame(kFrame);
  }

  engine::Engine engine;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

TEST_F(BossBuilderTest, EveryBuiltInBossRecordGetsABossThatCanFight) {
  const std::vector<engine::Template> bosses =
      content::MakeBossTemplates(content::LoadBossDocument());
  ASSERT_EQ(bosses.size(), 8u);
  std::set<std::string> names;
  for (const engine::Template& boss : bosses) names.insert(boss.name());
  EXPECT_EQ(names.size(), 8u);

  for (int stage = 0; stage < 20; ++stage) {
    SCOPED_TRACE(stage);
    const EnemyGroupers::BossData record = RemoteHelper::GetInstance().GetBossData(stage);
    const size_t index = std::min<size_t>(static_cast<size_t>(record.bossIndex), bosses.size() - 1);
    engine::SceneObject& copy = bosses[index].Instantiate();
    EXPECT_TRUE(content::SyncBossCopy(copy, record));
    const auto* boss = copy.GetComponent<BossBehaviour>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->ConfigurationError(), "");
    EXPECT_GE(boss->anim->transform().localScale().x, 1.3f) << "bosses tower over the walkers";
    EXPECT_FALSE(boss->boss->activeSelf()) << "hidden until it enters";
    EXPECT_FALSE(boss->walls->activeSelf());
    EXPECT_LT(boss->walls->transform().localPosition().y, 0.0f) << "walls wait below ground";
    engine::Destroy(copy);
  }
}

TEST_F(BossBuilderTest, ABadBossFileIsRefusedNamingTheFileAndTheMember) {
  const std::string good(*engine::FindEmbeddedFile(content::kBossDataFile));
  // Each case gives the first value of a member a bad one (up to the next comma), or drops
  // the comma after it.
  const struct {
    std::string member;
    std::string value;
    std::string named;
    bool dropComma = false;
  } cases[] = {
      {"\"torso\": ", "\"blob\"", "bosses[0].torso"},
      {"\"body\": ", "\"red\"", "bosses[0].body"},
      {"\"scale\": ", "\"big\"", "bosses[0].scale"},
      {"\"dropHeight\": ", "12", "boss/boss.json: line 3", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member + c.value);
    std::string text = good;
    const size_t at = text.find(c.member);
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + c.member.size();
    text.replace(from, text.find(',', from) + (c.dropComma ? 1 : 0) - from, c.value);
    try {
      content::ParseBossDocument(text, content::kBossDataFile);
      ADD_FAILURE() << "accepted";
    } catch (const content::DataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("boss/boss.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
  }
}

// The whole stage as the game builds it, with a boss that arrives after 2 s.
TEST_F(BossBuilderTest, InARealStageTheBossEntersFightsAndItsDeathCompletesTheStage) {
  std::string bosses(*engine::FindEmbeddedFile("tuning/bosses.json"));
  for (size_t at = 0; (at = bosses.find("\"startTime\": 300", at)) != std::string::npos;) {
    bosses.replace(at, 16, "\"startTime\": 2");
  }
  RemoteHelper::GetInstance().SetDocumentText(RemoteHelper::Document::Bosses, bosses);
  engine.scenes().Register(1, "stage 1", [] { content::BuildStageScene(1); });
  engine.scenes().LoadNow(1);
  RunSeconds(0.1);
  ASSERT_NE(EnemyGroupers::EnemySerializer::instance, nullptr);
  EXPECT_EQ(EnemyGroupers::EnemySerializer::instance->bosses.size(), 8u);
  BossBehaviour* boss = engine::CurrentWorld().FindComponent<BossBehaviour>();
  ASSERT_NE(boss, nullptr);

  InGameUI::instance->StartLevel();
  RunSeconds(2.2);
  EXPECT_TRUE(BossBehaviour::IsBossActive);
  EXPECT_TRUE(boss->walls->activeSelf());
  EXPECT_TRUE(boss->hpBar && boss->hpBar->sceneObject().activeInHierarchy());
  RunSeconds(2.0);
  EXPECT_TRUE(boss->attackEnum.IsRunning());
  const glm::vec3 corner = MovementHandler::instance->rightTopCorner;
  EXPECT_LT(corner.x - boss->transform().position().x, 20.0f) << "the player is walled in";

  // A few rounds of roaming and attacks. The player stands still at level 1, which the stage-1
  // boss may kill: it is healed between rounds, as this is about the boss, not the player.
  for (int round = 0; round < 12; ++round) {
    RunSeconds(0.5);
    if (!InGameUI::instance->levelFinished) PlayerBehaviour::instance->ResetHP();
  }
  ASSERT_FALSE(InGameUI::instance->levelFinished) << PlayerBehaviour::instance->currentHP;
  // Level-ups may have opened a skill offer meanwhile; the death is played out in active play.
  if (InGameUI::instance->isGameStopped) InGameUI::instance->ContinueGame(true);
  boss->TakeDamage(boss->hp + 1.0f, glm::vec3(0.0f));
  EXPECT_TRUE(boss->IsDead());
  RunSeconds(0.5);
  EXPECT_TRUE(InGameUI::instance->levelFinished);
  EXPECT_TRUE(InGameUI::instance->levelCompletePanel->activeSelf());
}

}  // namespace
