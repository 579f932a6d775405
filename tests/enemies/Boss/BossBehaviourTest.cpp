// The boss in a headless stage: its entrance, damage and death, the push-away, and the boss
// templates the stage refuses to build.
#include "enemies/Boss/BossBehaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemies/Shapes/Circle.h"
#include "enemies/Shapes/Rectangle.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "tests/enemies/Boss/BossTestScene.h"

namespace BossTest {
namespace {

using EnemyGroupers::EnemyGroupBehaviour;

// A group still waiting for its start when the boss arrives.
EnemyGroupBehaviour& WaitingGroup() {
  auto& group = engine::CreateObject("late group").AddComponent<EnemyGroupBehaviour>();
  group.groupIndex = 5;
  // The delay far outlasts the few simulated seconds of the test, so the group cannot finish by
  // running its course and a true isFinished has to come from the boss's entrance.
  group.firstSpawnDelay = 1000.0f;
  group.enemyCount = 4;
  group.shapeValues = std::make_unique<EnemyGroupers::Shapes::Circle>(3.0f);
  return group;
}

TEST_F(BossSceneTest, TheEntranceClearsTheGroupsRaisesTheWallsThenClosesTheArena) {
  Open(TestRecord());
  EnemyGroupBehaviour& group = WaitingGroup();
  Enemy::Boss::BossBehaviour& b = boss();
  // The reference form of dynamic_cast throws if the template's arena is not a rectangle, so the
  // test fails here and not later on meaningless width and height values.
  const auto& arena = dynamic_cast<const EnemyGroupers::Shapes::Rectangle&>(*b.shapeValues);

  // One second is twice the record's startTime of 0.5 s. A wait that counted before the stage
  // started would already have ended, and the body would be showing.
  RunSeconds(1.0);
  EXPECT_FALSE(b.boss->activeSelf()) << "nothing happens before the stage is active";
  StartStage();
  const double started = Now();
  RunSeconds(0.25);
  EXPECT_GT(GameManager::instance->timer->value(), 0.3f) << "the timer bar shows the wait";
  EXPECT_FALSE(Enemy::Boss::BossBehaviour::IsBossActive);
  EXPECT_FALSE(group.isFinished);

  // RunUntil tests the flag before each frame, so it stops on the first frame that raised it and
  // Now() below is the moment of entry, give or take the two frames allowed.
  ASSERT_TRUE(RunUntil([] { return Enemy::Boss::BossBehaviour::IsBossActive; }, 2.0));
  EXPECT_NEAR(Now() - started, TestRecord().startTime, 2 * kFrame);
  EXPECT_TRUE(b.boss->activeSelf());
  EXPECT_TRUE(b.isStarted);
  EXPECT_TRUE(b.hpBar->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(b.hpBar->value(), 1.0f);
  EXPECT_TRUE(group.isFinished) << "groups are killed as the boss enters";
  EXPECT_EQ(group.enemyCount, 0);
  // The behaviour's own transform is the centre of the arena, while b.boss is the body beneath it
  // with a local height of its own. The centre moves to the player at once; the body comes down
  // later.
  EXPECT_EQ(b.transform().position(), playerStart) << "the arena closes around the player";
  EXPECT_TRUE(b.walls->activeSelf());
  // The player's limits stay those of the whole play area while the walls rise and the body drops.
  // They shrink to the arena once the body has landed, which the last checks of this test pin
  // down.
  EXPECT_EQ(MovementHandler::instance->rightTopCorner, glm::vec3(kPlayArea));

  RunSeconds(0.6);
  EXPECT_LT(glm::length(b.walls->transform().localPosition()), 1e-4f) << "walls risen";
  EXPECT_GT(b.boss->transform().localPosition().y, 1.0f) << "the body drops only after them";
  EXPECT_EQ(MovementHandler::instance->rightTopCorner, glm::vec3(kPlayArea));

  RunSeconds(1.2);
  EXPECT_NEAR(b.boss->transform().localPosition().y, 0.0f, 1e-4f) << "the body has landed";
  // The new corners lie half the arena's width and height either side of its centre, which is
  // where the player stood: playerStart plus half, and playerStart minus half.
  const glm::vec3 half(arena.width / 2, 0, arena.height / 2);
  EXPECT_EQ(MovementHandler::instance->rightTopCorner, playerStart + half);
  EXPECT_EQ(MovementHandler::instance->leftBottomCorner, playerStart - half);
  EXPECT_TRUE(b.attackEnum.IsRunning());
}

// The limits close in late, so a player who keeps walking can be outside the arena when they do.
// This test covers the way back in; the next one covers the rule for single moves that makes it
// possible.
TEST_F(BossSceneTest, APlayerWhoKeepsWalkingThroughTheEntranceEndsUpInsideTheArena) {
  // Each way out of the rising walls, held from the tap to well into the fight.
  for (const engine::Key key : {engine::Key::Right, engine::Key::Up, engine::Key::Left}) {
    SCOPED_TRACE(static_cast<int>(key));
    Open(TestRecord());
    StartStage();
    engine::Input().InjectKeyDown(key);
    ASSERT_TRUE(RunUntil([] { return Enemy::Boss::BossBehaviour::IsBossActive; }, 2.0));
    ASSERT_TRUE(RunUntil([] { return boss().attackEnum.IsRunning(); }, 3.0));
    RunSeconds(1.0);
    // Fetched anew in each pass, because Open loads the scene again and replaces the objects of
    // the pass before.
    MovementHandler& movement = *MovementHandler::instance;
    EXPECT_TRUE(movement.IsInPlayArea(PlayerPosition()))
        << PlayerPosition().x << ", " << PlayerPosition().z;
    // Still free to move inside: the opposite key walks the player back across the arena.
    const glm::vec3 held = PlayerPosition();
    engine::Input().InjectKeyUp(key);
    const engine::Key back = key == engine::Key::Right  ? engine::Key::Left
                             : key == engine::Key::Left ? engine::Key::Right
                                                        : engine::Key::Down;
    engine::Input().InjectKeyDown(back);
    RunSeconds(0.5);
    engine::Input().InjectKeyUp(back);
    // Both keys are up before the next pass begins. The same engine serves all three passes, so a
    // key left down would steer the player in the next one as well.
    RunFrames(2);
    EXPECT_GT(glm::length(PlayerPosition() - held), 1.0f) << "the player is not stuck";
    EXPECT_TRUE(movement.IsInPlayArea(PlayerPosition()));
  }
}

TEST_F(BossSceneTest, AnOutsidePlayerMayOnlyMoveTowardsThePlayArea) {
  Open(TestRecord());
  MovementHandler& movement = *MovementHandler::instance;
  // The area runs from 0 to 10 on x and z. From x = 15 the player is 5 away: a step to 14 leaves 4
  // and is accepted, a step to 16 makes 6 and is refused, and sliding along z keeps it at 5, which
  // is refused too because the distance must shrink.
  movement.SetCorners({10, 0, 10}, {0, 0, 0});
  const struct {
    glm::vec3 from, to;
    bool accepted;
  } cases[] = {
      {{15, 0, 5}, {14, 0, 5}, true},   // closer from the right
      {{15, 0, 5}, {16, 0, 5}, false},  // further away
      {{15, 0, 5}, {15, 0, 9}, false},  // along the edge, no closer
      {{-3, 0, -3}, {1, 0, 1}, true},   // straight in from a corner
      {{5, 0, 5}, {11, 0, 5}, false},   // an inside player still may not leave
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.x);
    // The start is set directly on the transform, past the movement rule, and no frame runs before
    // the check. The position afterwards is therefore exactly the target or exactly the start.
    movement.player->transform().SetPosition(c.from);
    movement.MovePlayer(c.to, true);
    EXPECT_EQ(PlayerPosition(), c.accepted ? c.to : c.from);
  }
}

TEST_F(BossSceneTest, DamageBeforeTheEntranceIsIgnored) {
  Open(TestRecord());
  // Both early hits are five times the boss's 100 hp, one before the stage starts and one halfway
  // through the 0.5 s wait. If either were counted, the boss would be dead before it entered.
  boss().TakeDamage(500.0f, glm::vec3(0.0f));
  StartStage();
  RunSeconds(0.25);
  boss().TakeDamage(500.0f, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(boss().hp, TestRecord().bossHP);
  EXPECT_FALSE(boss().IsDead());
  ASSERT_TRUE(RunUntil([] { return boss().isStarted; }, 2.0));
  boss().TakeDamage(30.0f, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(boss().hp, TestRecord().bossHP - 30.0f) << "counted once it has entered";
  // The bar shows the share of health left: 100 - 30 = 70, and 70 / 100 = 0.7.
  EXPECT_FLOAT_EQ(boss().hpBar->value(), 0.7f);
}

TEST_F(BossSceneTest, AHitToZeroOrBelowKillsTheBossAndCompletesTheStage) {
  const float maxHP = TestRecord().bossHP;
  const struct {
    // With 100 hp the three hits leave -50, 0 and 1, so the boundary lies at exactly zero:
    // reaching it kills, and one point above it does not.
    float damage;
    bool dies;
  } cases[] = {{maxHP + 50.0f, true}, {maxHP, true}, {maxHP - 1.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Open(TestRecord());
    StartStage();
    // The attack loop must be running before the hit, or the later check that death stops it would
    // pass without proving anything.
    ASSERT_TRUE(RunUntil([] { return boss().attackEnum.IsRunning(); }, 4.0));
    Enemy::Boss::BossBehaviour& b = boss();
    b.TakeDamage(c.damage, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(b.hp, maxHP - c.damage) << "hp is not clamped at 0";
    EXPECT_EQ(b.IsDead(), c.dies);
    EXPECT_EQ(InGameUI::instance->levelFinished, c.dies);
    if (!c.dies) {
      EXPECT_TRUE(b.damageMesh->activeSelf()) << "hit flash";
      RunSeconds(0.15);
      EXPECT_FALSE(b.damageMesh->activeSelf());
      continue;
    }
    // Death hides the model but keeps the behaviour itself, so b can still be read and hit again
    // below.
    EXPECT_FALSE(b.anim->sceneObject().activeSelf()) << "the model is gone";
    EXPECT_TRUE(b.dieFX->isPlaying());
    EXPECT_FALSE(b.attackEnum.IsRunning());
    EXPECT_FALSE(b.AttackAt(0)->isAttacking);
    EXPECT_FALSE(b.AttackAt(1)->isAttacking);
    RunSeconds(0.3);
    EXPECT_TRUE(InGameUI::instance->levelCompletePanel->activeSelf());
    b.TakeDamage(10.0f, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(b.hp, maxHP - c.damage) << "a dead boss takes no more damage";
  }
}

TEST_F(BossSceneTest, PushesAreAtLeastATenthOfASecondApart) {
  Open(TestRecord());
  // A tiny push keeps the player almost in place, well clear of the arena's edge, and with no key
  // held a change of position can be put down to a push.
  boss().touchDamageDistance = 1000.0f;  // the player is always too close
  boss().pushForce = 0.01f;
  StartStage();
  ASSERT_TRUE(RunUntil([] { return boss().attackEnum.IsRunning(); }, 4.0));

  std::vector<double> pushes;
  glm::vec3 last = PlayerPosition();
  for (int frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    const glm::vec3 now = PlayerPosition();
    if (now != last) {
      const glm::vec3 step = now - last;
      EXPECT_NEAR(std::sqrt(step.x * step.x + step.z * step.z), 0.01f, 1e-4f);
      EXPECT_EQ(step.y, 0.0f);
      pushes.push_back(Now());
    }
    last = now;
  }
  // Ninety frames are 1.5 s, room for at most about 15 pushes 0.1 s apart. Asking for eight leaves
  // slack for frame rounding and keeps the loop below from passing on an empty list.
  ASSERT_GE(pushes.size(), 8u);
  for (size_t i = 1; i < pushes.size(); ++i) {
    EXPECT_GE(pushes[i] - pushes[i - 1], 0.1 - 1e-6) << "push " << i;
  }
}

TEST_F(BossSceneTest, BossTemplatesThatCannotFightAreRefusedWithOneMessage) {
  // A case spoils either the template's look or the stage's record, and leaves the other function
  // null. The 3 by 3 arena reaches only 2.12 from its centre to a corner, short of the root of
  // five, about 2.24, that a random charge has to cover.
  const struct {
    const char* name;
    std::function<void(content::BossLookData&)> look;
    std::function<void(EnemyGroupers::BossData&)> record;
  } cases[] = {
      {"arena not a rectangle",
       [](auto& l) {
         l.arena.shape = "circle";
         l.arena.radius = 20;
       },
       nullptr},
      {"charge before area",
       [](auto& l) {
         l.attacks = {"charge", "area"};
       },
       nullptr},
      {"one attack only", [](auto& l) { l.attacks = {"area"}; }, nullptr},
      {"area shape not a circle",
       [](auto& l) {
         l.areaShape = {"rectangle", 4, 4, 0, 0};
       },
       nullptr},
      {"arena too small for a charge", [](auto& l) { l.arena.width = l.arena.height = 3; },
       nullptr},
      {"no movement speed", nullptr, [](auto& r) { r.mevementSpeed = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloaded in each pass because look edits the document in place. The edit has to come before
    // Open, since the templates are made from the document while the scene is being built.
    document = content::LoadBossDocument();
    EnemyGroupers::BossData record = TestRecord();
    if (c.look) c.look(document.bosses[0]);
    if (c.record) c.record(record);
    // Capture starts before Open, where the refusal is logged. The count must be exactly one, so a
    // second complaint about the same boss fails the test as well.
    engine::ScopedLogCapture log;
    Open(record);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
    // A bad look is named by its boss; a bad record by its member, before any boss is made.
    const std::string named =
        c.record ? std::string("mevementSpeed") : "\"" + document.bosses[0].name + "\"";
    EXPECT_NE(log.Text().find(named), std::string::npos) << log.Text();
    // FindBoss is used here because it can return null; boss() would dereference that null
    // pointer.
    EXPECT_EQ(FindBoss(), nullptr) << "the refused copy is removed";
  }
}

}  // namespace
}  // namespace BossTest
