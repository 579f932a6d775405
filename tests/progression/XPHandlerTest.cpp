/*
 * Follows experience from the gem on the ground to the level-up in a stage scene. Gems are spawned
 * from pools by size, collected directly or pulled in by the magnet, and their amount is credited
 * to the player, where a full level costs its threshold and opens a skill offer. An open offer
 * stops game time, so a test that needs time to run on either answers the offers or sets a
 * threshold too high to reach. The expected numbers rest on the scene's experience table, whose
 * first levels cost 5 and 10.
 */
#include "progression/XPHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "presentation/PressGuard.h"
#include "tests/progression/ProgressionTestScene.h"

namespace {

using ProgressionTest::SceneSetup;

class XPHandlerTest : public ProgressionTest::ProgressionSceneTest {
 protected:
  // A reference whose gem no longer exists tests false and adds nothing, and the same goes for
  // gems that are flying or waiting in the pool.
  static int LyingGems() {
    int count = 0;
    for (auto& unit : xp().xpUnits) {
      for (const engine::Ref<Currency3D>& gem : unit.pool) count += gem && gem->IsLying();
    }
    return count;
  }
  // Gives the newest entry of that size's pool, or null when none was ever spawned. It equals the
  // gem spawned last only if that spawn added an entry instead of reusing one.
  static Currency3D* LastGemOf(int unit) {
    const auto& list = xp().xpUnits[static_cast<std::size_t>(unit)].pool.list();
    return list.empty() ? nullptr : list.back().value.get();
  }

  engine::ScopedLogCapture log;
};

// One call gains at most one level, however much is stored. 4 + 20 = 24 pays the first 5 and
// leaves 19; the empty gain then pays 10 and leaves 9; one more makes 10, which the last threshold
// of 10 uses up to 0.
TEST_F(XPHandlerTest, ExperienceTableGainsOneLevelPerGainAndKeepsTheSurplus) {
  Open();
  xp().playerXP = 4;
  xp().AddXP(20);
  EXPECT_EQ(xp().PlayerLevel(), 1);
  EXPECT_FLOAT_EQ(xp().playerXP, 19);
  xp().AddXP(0);
  EXPECT_EQ(xp().PlayerLevel(), 2);
  EXPECT_FLOAT_EQ(xp().playerXP, 9);
  // Past the table the last threshold holds.
  xp().AddXP(1);
  EXPECT_EQ(xp().PlayerLevel(), 3);
  EXPECT_FLOAT_EQ(xp().playerXP, 0);
  EXPECT_FLOAT_EQ(xp().NeededXP(), 10);
  // Every gain is stored.
  EXPECT_EQ(SaveLoadManager::GetPlayerLevel(), 3);
}

// A backlog collected at once (a magnet's pull) opens its offers one gap apart, and the
// experience that waits is kept whole.
TEST_F(XPHandlerTest, BacklogLevelsUpOneGapApartAndKeepsItsExperience) {
  Open();
  xp().levelUpGap = 3.5f;
  // The sum is 29. The first level is gained at once and leaves 24, and the other two wait for the
  // gap, each paying 10, until 4 remain.
  xp().AddXP(5 + 10 + 10 + 4);  // three levels' worth at once, 4 over
  ASSERT_EQ(xp().PlayerLevel(), 1);
  std::vector<double> levelTimes{now()};
  // The frame limit ends the loop if the levels never come, and the assertion after it then
  // reports that.
  for (int frame = 0; frame < 60 * 30 && xp().PlayerLevel() < 3; ++frame) {
    // Each level-up opens an offer that stops game time, and the gap is measured in game time.
    // Without answering the offer here, the next level would never be reached.
    if (PanelOpen()) {
      skills().OfferCards().at(0)->OnClick();
      RunSeconds(PressGuard::kSeconds + 0.05);
      Tap();
    }
    const int before = xp().PlayerLevel();
    RunFrames(1);
    if (xp().PlayerLevel() != before) levelTimes.push_back(now());
  }
  ASSERT_EQ(xp().PlayerLevel(), 3);
  ASSERT_EQ(levelTimes.size(), 3u);
  EXPECT_GE(levelTimes[1] - levelTimes[0], 3.5 - 1e-6);
  EXPECT_GE(levelTimes[2] - levelTimes[1], 3.5 - 1e-6);
  EXPECT_FLOAT_EQ(xp().playerXP, 4);
  EXPECT_EQ(SaveLoadManager::GetPlayerLevel(), 3);
}

TEST_F(XPHandlerTest, GainsAreScaledByTheMultiplierAndEachLevelOpensAnOffer) {
  Open();
  xp().xpMultiplier.Value = 2;
  // The multiplier applies before the threshold is checked: 3 * 2 = 6, less the 5 of the first
  // level, leaves 1.
  xp().AddXP(3);  // 6 of 5
  EXPECT_EQ(xp().PlayerLevel(), 1);
  EXPECT_FLOAT_EQ(xp().playerXP, 1);
  EXPECT_TRUE(RunUntil([] { return PanelOpen(); }, 2.0));
}

TEST_F(XPHandlerTest, LevelBarShowsTheShareOfTheLevelAndTheLevelFromOne) {
  Open();
  auto& bar = engine::CreateObject("bar").AddComponent<engine::Slider>();
  auto& label = engine::CreateObject("label").AddComponent<engine::TextLabel>();
  xp().xpSlider = &bar;
  xp().levelText = &label;
  // 2 of 5 fills the bar to 0.4. The 8 added later make 10, of which 5 pay for the level, and the
  // remaining 5 of 10 fill it to 0.5. The label shows the stored level plus one, so level 0 reads
  // as 1.
  xp().AddXP(2);
  RunSeconds(0.3);
  EXPECT_NEAR(bar.value(), 0.4f, 1e-4);
  EXPECT_EQ(label.text, "1");
  xp().AddXP(8);  // level 1 with 5 of 10
  RunSeconds(0.3);
  EXPECT_NEAR(bar.value(), 0.5f, 1e-4);
  EXPECT_EQ(label.text, "2");
}

// A size's limit is inclusive: 1.0 still fits the smallest gem and 1.01 needs the next. An amount
// that no size can hold, such as 51, falls back to the first size.
TEST_F(XPHandlerTest, GemSizeIsTheFirstThatHoldsTheAmountElseTheFirst) {
  Open();
  struct Case {
    float amount;
    int unit;
  } cases[] = {{0.5f, 0}, {1.0f, 0}, {1.01f, 1}, {5.0f, 1}, {20.0f, 2}, {51.0f, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(xp().UnitFor(c.amount), &xp().xpUnits[static_cast<std::size_t>(c.unit)])
        << "amount " << c.amount;
  }
  xp().SpawnXP(20, {3, 0, 4});
  Currency3D* gem = LastGemOf(2);
  ASSERT_NE(gem, nullptr);
  EXPECT_FLOAT_EQ(gem->amount, 20);
  EXPECT_TRUE(gem->IsLying());
  EXPECT_EQ(gem->transform().position(), glm::vec3(3, 0, 4));
}

TEST_F(XPHandlerTest, CollectedGemsAreReusedByTheirPool) {
  Open();
  xp().SpawnXP(1, {1, 0, 0});
  Currency3D* first = LastGemOf(0);
  first->SetDisabled();
  first->Collect();
  EXPECT_FALSE(first->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(xp().playerXP, 1);
  // 0.5 fits the same smallest size as the collected gem, so the pool hands that object out again,
  // and its old amount of 1 must be replaced.
  xp().SpawnXP(0.5f, {2, 0, 0});
  EXPECT_EQ(LastGemOf(0), first);
  EXPECT_TRUE(first->IsLying());
  EXPECT_FLOAT_EQ(first->amount, 0.5f);
}

TEST_F(XPHandlerTest, StartingGemsShareTheStartingExperienceOnARingAroundThePlayer) {
  SceneSetup setup;
  setup.spawnCount = 5;
  Open(setup);
  EXPECT_FLOAT_EQ(xp().StartGemAmount(), 5);
  EXPECT_EQ(LyingGems(), 5);
  float total = 0;
  // Five gems share 25 experience, 5 each, and an amount of 5 belongs to the second size, so all
  // of them are in pool 1.
  for (const auto& item : xp().xpUnits[1].pool.list()) {
    const glm::vec3 at = item.value->transform().position();
    const float distance = std::hypot(at.x, at.z);
    // The distance may differ from the spawn range by the random range either way. The small
    // margin covers float rounding.
    EXPECT_GE(distance, setup.spawnRange - setup.spawnRandomRange - 1e-4f);
    EXPECT_LE(distance, setup.spawnRange + setup.spawnRandomRange + 1e-4f);
    total += item.value->amount;
  }
  EXPECT_FLOAT_EQ(total, 25);
}

TEST_F(XPHandlerTest, MagnetFliesEveryLyingGemInAtItsDistanceSpeed) {
  SceneSetup setup;
  // A threshold this high keeps the gains from opening an offer, which would stop the gems in
  // mid-flight.
  setup.neededXPs = {1000};
  Open(setup);
  xp().SpawnXP(1, {0.5f, 0, 0});
  Currency3D* near = LastGemOf(0);
  xp().SpawnXP(2, {0, 0, 10});
  Currency3D* far = LastGemOf(1);
  const double start = now();
  xp().CollectAllXPs();
  EXPECT_FALSE(near->IsLying());
  double nearArrival = -1, farArrival = -1;
  RunUntil([&] {
    // A gem becomes available again when it has arrived. The -1 marks one still on its way, so
    // only the first frame of arrival is recorded.
    if (nearArrival < 0 && near->isAvailable) nearArrival = now() - start;
    if (farArrival < 0 && far->isAvailable) farArrival = now() - start;
    return farArrival >= 0;
  });
  // The base flight takes 0.35 s and is divided by the speed multiplier. At distance 0.5 that is
  // 1, at distance 10 it is the lower bound 0.3, which gives about 1.17 s.
  EXPECT_NEAR(nearArrival, 0.35, 0.04);
  EXPECT_NEAR(farArrival, 0.35 / 0.3, 0.04);
  EXPECT_FLOAT_EQ(xp().playerXP, 3);
}

TEST_F(XPHandlerTest, MagnetLeavesGemsThatAreAlreadyFlying) {
  SceneSetup setup;
  setup.neededXPs = {1000};
  Open(setup);
  xp().SpawnXP(2, {0, 0, 10});
  Currency3D* gem = LastGemOf(1);
  xp().CollectAllXPs();
  // The whole flight from distance 10 takes about 1.17 s, so after 0.5 s the gem is still in the
  // air when the second magnet starts.
  RunSeconds(0.5);
  const glm::vec3 midway = gem->transform().position();
  xp().CollectAllXPs();  // a second magnet while the gem is on its way
  RunSeconds(1.0);
  EXPECT_TRUE(gem->isAvailable);
  EXPECT_FLOAT_EQ(xp().playerXP, 2) << "the gem was credited twice";
  // The gem had already left its place at z = 10, so the second magnet really met it in flight.
  EXPECT_LT(midway.z, 10.0f);
}

// The speed is 1 / distance held between 0.3 and 1. Distance 2 gives 0.5, distance 10 would give
// 0.1 and is raised to 0.3, and anything up to 1, including zero, gives 1.
TEST(XPHandlerMagnet, SpeedFollowsTheInverseDistanceWithinItsBounds) {
  struct Case {
    float distance;
    float speed;
  } cases[] = {{0, 1}, {0.5f, 1}, {1, 1}, {2, 0.5f}, {3, 1.0f / 3}, {10, 0.3f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(XPHandler::MagnetSpeedMultiplier(c.distance), c.speed) << c.distance;
  }
}

}  // namespace
