/*
 * Plays the whole path of a level-up offer in a stage scene: a request waits in game time, the
 * panel opens and stops the game, a card is clicked, a further press resumes the game, and the
 * picked skill is then activated. Much of it depends on which clock runs, since an open panel
 * halts game time and with it everything that waits on it. The helpers take a test through that
 * path, and the tests then check the skills, the owned cards and the stage's stopped state. Where
 * a test needs a predictable offer, it builds its own small database or sets the caps before
 * opening the scene.
 */
#include "progression/SkillsHandler.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "presentation/PressGuard.h"
#include "tests/progression/ProgressionTestScene.h"

namespace {

using ProgressionTest::MakeDB;
using ProgressionTest::SceneSetup;
using ProgressionTest::SkillWithRows;
using Skills::Skill;
using Skills::SkillNames;

class SkillsHandlerTest : public ProgressionTest::ProgressionSceneTest {
 protected:
  // The limit of 2 leaves room for the one second of game time before the panel opens. A failed
  // assertion here returns from this helper only, so the calling test carries on.
  void OpenOffer() {
    skills().SetSkillSelectUI();
    ASSERT_TRUE(RunUntil([] { return PanelOpen(); }, 2.0));
  }
  // Picks the first card, lets the panel go and presses once more.
  Skill* PickAndResume(std::size_t card = 0) {
    // The skill is read while the offer is still showing; after the click the caller needs the
    // pointer to follow its activation.
    Skill* picked = OfferedSkills().at(card);
    skills().OfferCards().at(card)->OnClick();
    // The tap comes just after the press guard's time has passed, so it counts as a new press that
    // resumes the game.
    RunSeconds(PressGuard::kSeconds + 0.05);
    Tap();
    return picked;
  }
  // Counts the cards under both holders, so a test need not know whether the picked skill was
  // active or passive.
  std::size_t OwnedCardCount() const {
    return skills().passiveSkillHolder->transform().children().size() +
           skills().activeSkillHolder->transform().children().size();
  }

  engine::ScopedLogCapture log;
};

TEST_F(SkillsHandlerTest, OfferOpensAfterOneSecondOfGameTimeAndStopsTheGame) {
  Open();
  const double start = now();
  skills().SetSkillSelectUI();
  ASSERT_TRUE(RunUntil([] { return PanelOpen(); }, 2.0));
  EXPECT_NEAR(now() - start, 1.0, 0.05);
  EXPECT_TRUE(stage().isGameStopped);
  const std::vector<Skill*> offered = OfferedSkills();
  EXPECT_EQ(offered.size(), 3u);
  // Three distinct pointers mean no skill appears on two cards.
  EXPECT_EQ(std::set<Skill*>(offered.begin(), offered.end()).size(), 3u);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(skills().skillEnumCount, 0);
}

TEST_F(SkillsHandlerTest, GameStaysStoppedAfterAPickUntilTheNextPress) {
  Open();
  OpenOffer();
  Skill* picked = OfferedSkills().front();
  skills().OfferCards().front()->OnClick();
  // These two seconds pass while the time scale is zero, so they bring the activation no closer.
  RunSeconds(2.0);
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(stage().isGameStopped);
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(picked->IsActivated) << "the skill waits for game time, which stands still";

  Tap();
  EXPECT_FALSE(stage().isGameStopped);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  // Taken 0.9 s of game time after the resume (the ramp back in takes a little of it).
  const double resumed = now();
  // The clock was read 0.3 s after the tap, when part of the wait had already gone by, so what
  // remains must be shorter than the full 0.9 s.
  ASSERT_TRUE(RunUntil([picked] { return picked->IsActivated; }, 2.0));
  EXPECT_LT(now() - resumed, 0.9);
  EXPECT_EQ(skills().passiveSkills.size() + skills().activeSkills.size(), 1u);
}

TEST_F(SkillsHandlerTest, TwoLevelUpsOpenTwoPanelsOneAfterTheOther) {
  Open();
  skills().SetSkillSelectUI();
  skills().SetSkillSelectUI();
  ASSERT_TRUE(RunUntil([] { return PanelOpen(); }, 2.0));
  const std::vector<Skill*> first = OfferedSkills();
  RunSeconds(3.0);  // the second offer waits in game time, which the open panel has stopped
  EXPECT_EQ(OfferedSkills(), first);

  Skill* picked = PickAndResume();
  // Unscaled time is used because it keeps running while game time ramps up, so the limit covers
  // the real wait between the two panels.
  const double resumed = engine::Time().unscaledTime();
  ASSERT_TRUE(RunUntil([] { return PanelOpen(); }, 3.0)) << "the second panel never opened";
  EXPECT_LT(engine::Time().unscaledTime() - resumed, 1.5);
  EXPECT_TRUE(stage().isGameStopped);
  // The skill picked from the first panel is never offered with a stale level.
  for (Skill* offered : OfferedSkills()) {
    if (offered == picked) {
      EXPECT_TRUE(picked->IsActivated);
    }
  }
}

TEST_F(SkillsHandlerTest, PickingATakenSkillRaisesItsLevelWithoutASecondOwnedCard) {
  SceneSetup setup;
  // With a single skill in the database both offers can only show that skill, which makes the
  // second pick a level-up for certain.
  setup.db = MakeDB({SkillWithRows<Skills::Stats::TotalHP>(3)});
  Open(setup);
  OpenOffer();
  Skill* hp = PickAndResume();
  ASSERT_TRUE(RunUntil([hp] { return hp->IsActivated; }, 2.0));
  EXPECT_EQ(OwnedCardCount(), 1u);

  OpenOffer();
  ASSERT_EQ(OfferedSkills(), std::vector<Skill*>{hp});
  EXPECT_EQ(skills().OfferCards().front()->skill->Description(), "row 1");
  PickAndResume();
  ASSERT_TRUE(RunUntil([hp] { return hp->Level() == 1; }, 2.0));
  EXPECT_EQ(OwnedCardCount(), 1u);
  EXPECT_EQ(skills().passiveSkills, std::vector<Skill*>{hp});
}

TEST_F(SkillsHandlerTest, ASecondTapOnTheOfferTakesNothingMore) {
  Open();
  OpenOffer();
  const std::vector<Skill*> offered = OfferedSkills();
  skills().OfferCards()[0]->OnClick();
  // The second click goes to a different card, so if it were accepted, offered[1] would be
  // activated too.
  skills().OfferCards()[1]->OnClick();
  RunSeconds(PressGuard::kSeconds + 0.05);
  Tap();
  RunSeconds(2.0);
  EXPECT_TRUE(offered[0]->IsActivated);
  EXPECT_FALSE(offered[1]->IsActivated);
  EXPECT_EQ(OwnedCardCount(), 1u);
}

// Damage has one row, so it can be taken once. The other three skills are just enough to fill the
// second offer without it.
TEST_F(SkillsHandlerTest, FirstCardShowsTheChosenSkillOnlyWhileItHasALevelToGive) {
  SceneSetup setup;
  setup.db = MakeDB(
      {SkillWithRows<Skills::Stats::Damage>(1), SkillWithRows<Skills::Stats::HPRegen>(3),
       SkillWithRows<Skills::Stats::SpeedBoost>(3), SkillWithRows<Skills::Stats::XPBoost>(3)});
  Open(setup);
  skills().firstSkill = SkillNames::Damage;
  OpenOffer();
  ASSERT_EQ(OfferedSkills().size(), 3u);
  EXPECT_EQ(OfferedSkills()[0]->Name(), SkillNames::Damage);
  Skill* damage = PickAndResume();
  ASSERT_TRUE(RunUntil([damage] { return damage->IsActivated; }, 2.0));

  OpenOffer();  // Damage has one row and is spent: an ordinary draw of the others
  EXPECT_EQ(OfferedSkills().size(), 3u);
  for (Skill* offered : OfferedSkills()) EXPECT_NE(offered->Name(), SkillNames::Damage);
}

TEST_F(SkillsHandlerTest, NothingLeftToOfferKeepsTheGameRunning) {
  SceneSetup setup;
  setup.db = MakeDB({SkillWithRows<Skills::Stats::Damage>(1)});
  Open(setup);
  // The handler works on this same shared database. The skill is activated after the scene is open
  // because a new handler resets taken skills when it starts.
  setup.db->GetSkill(0)->Activate();
  skills().SetSkillSelectUI();
  RunSeconds(2.0);
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(stage().isGameStopped);
  EXPECT_EQ(skills().skillEnumCount, 0);
}

// The caps allow no active skill and one passive skill, so the first pick uses up the only place.
// Until it is activated it still reports its old level, and offering it then would show the wrong
// row.
TEST_F(SkillsHandlerTest, APickWaitingForItsActivationAlreadyFillsItsCap) {
  SceneSetup setup;
  setup.maxActiveSkillCount = 0;
  setup.maxPassiveSkillCount = 1;
  Open(setup);
  OpenOffer();
  Skill* picked = OfferedSkills().front();
  ASSERT_FALSE(picked->isActiveSkill);
  skills().OfferCards().front()->OnClick();
  // An offer drawn now (a quick second level-up) has nothing left: the one passive place is
  // taken and the picked skill must not be offered at a level it does not have yet.
  EXPECT_TRUE(skills().DrawOffer().empty());
  RunSeconds(PressGuard::kSeconds + 0.05);
  Tap();
  ASSERT_TRUE(RunUntil([picked] { return picked->IsActivated; }, 2.0));
  // Once activated, the skill has its true level and may come back for the next one. It is the
  // only candidate, since the cap keeps the others out.
  EXPECT_EQ(skills().DrawOffer(), std::vector<Skill*>{picked});
}

TEST_F(SkillsHandlerTest, NoOfferOpensOnceTheStageIsOver) {
  Open();
  skills().SetSkillSelectUI();
  // The stage ends after the request but before its one-second wait is over, so the check has to
  // happen when the panel is about to open.
  stage().levelFinished = true;
  RunSeconds(2.0);
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(stage().isGameStopped);
}

// The skills belong to the database and outlive the scene, so without a reset the next stage would
// begin with the levels of the last one.
TEST_F(SkillsHandlerTest, ANewSkillManagerResetsEveryTakenSkill) {
  SceneSetup setup;
  Open(setup);
  Skill* range = setup.db->GetSkill(SkillNames::AttackRange);
  range->Activate();
  range->LevelUp();
  engine.scenes().LoadNow(1);
  engine.RunFrame(ProgressionTest::kFrame);
  EXPECT_FALSE(range->IsActivated);
  EXPECT_EQ(range->Level(), 0);
  EXPECT_TRUE(skills().passiveSkills.empty());
}

}  // namespace
