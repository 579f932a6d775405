/*
 * Checks the lifetime of the scene object that runs the animation routines. The owner is fetched
 * through a static accessor, so it can outlast neither its engine nor its object, and the tests
 * end one or the other and then ask for it again. A shared helper proves the new owner usable by
 * running an animation on it to the end. The last test loads another scene in the middle of two
 * animations and expects both to finish.
 */
#include "foundations/AsyncOperands/CoroutineOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "foundations/AsyncOperands/AsyncVirtual.h"
#include "foundations/AsyncOperands/TransformExtensions.h"
#include "tests/foundations/AsyncOperands/AnimationTestSupport.h"

namespace AsyncOperandsTest {
namespace {

using CoroutineOwnerInstance = AnimationTest;

TEST_F(CoroutineOwnerInstance, OwnerIsOneSceneObjectNamedCoroutineOwnerThatSurvivesSceneLoads) {
  CoroutineOwner& owner = CoroutineOwner::GetInstance();
  EXPECT_EQ(&CoroutineOwner::GetInstance(), &owner);
  EXPECT_TRUE(CoroutineOwner::hasInstance);
  EXPECT_EQ(owner.sceneObject().name(), "CoroutineOwner");
  EXPECT_TRUE(owner.sceneObject().surviveSceneLoads());
  EXPECT_EQ(engine.world().FindObject("CoroutineOwner"), &owner.sceneObject());
  // The world holds nothing else, so the repeated GetInstance calls did not create a second
  // object.
  EXPECT_EQ(engine.world().ObjectCount(), 1u);
}

// An owner kept from a shut-down engine, or one whose object was destroyed, would be a
// dangling pointer; each must be replaced by a fresh owner that really runs animations.
void ExpectAFreshWorkingOwner(engine::Engine& engine) {
  CoroutineOwner& owner = CoroutineOwner::GetInstance();
  EXPECT_FALSE(owner.IsDestroyed());
  EXPECT_EQ(&owner.sceneObject().world(), &engine.world());
  auto trace = std::make_shared<Trace>();
  AsyncVirtual::Float(0, 1, 0.1f, RecordValues(trace));
  // At the default frame length of 1/60 s, a 0.1 s animation needs about six steps, so ten frames
  // leave some room.
  engine.RunFrames(10);
  ASSERT_FALSE(trace->values.empty());
  EXPECT_EQ(trace->values.back(), 1.0f);
}

TEST(CoroutineOwnerLifetime, OwnerIsRemadeInAnEngineStartedAfterTheFirstShutDown) {
  {
    engine::Engine first;
    auto trace = std::make_shared<Trace>();
    AsyncVirtual::Float(0, 1, 5, RecordValues(trace));  // still running at shutdown
    first.RunFrames(2);
  }
  // Created after the block above has ended, so the first engine is gone before the second one
  // starts.
  engine::Engine second;
  ExpectAFreshWorkingOwner(second);
}

TEST_F(CoroutineOwnerInstance, OwnerIsRemadeAfterItsObjectWasDestroyed) {
  engine::DestroyImmediate(CoroutineOwner::GetInstance().sceneObject());
  // The flag has to drop as soon as the object is destroyed, without waiting for a frame or for
  // the next GetInstance call.
  EXPECT_FALSE(CoroutineOwner::hasInstance);
  ExpectAFreshWorkingOwner(engine);
}

TEST(CoroutineOwnerLifetime, AnimationKeepsRunningAcrossASceneLoad) {
  engine::Engine engine;
  engine.scenes().Register(1, "a", [] { engine::CreateObject("floor a"); });
  engine.scenes().Register(2, "b", [] { engine::CreateObject("floor b"); });
  engine.scenes().LoadNow(1);
  engine.RunFrame(0.25);

  engine::SceneObject& survivor = engine::CreateObject("survivor");
  // Without this the load would destroy the object together with its scene, and the move would end
  // early without completing.
  engine::DontDestroyOnLoad(survivor);
  auto trace = std::make_shared<Trace>();
  auto effector = std::make_shared<AsyncEffector>(LerpCurves::Lineer, 0, 0, TimeSteps::Frame,
                                                  std::nullopt, RecordCompletion(trace));
  AsyncVirtual::Float(0, 1, 2, RecordValues(trace), effector);
  AsyncMove(survivor.transform(), {8, 0, 0}, 2, effector);

  // The load is requested here and has taken effect after the next frame, in contrast to LoadNow
  // above.
  engine.scenes().LoadScene(2);
  engine.RunFrame(0.25);
  ASSERT_EQ(engine.scenes().activeSceneIndex(), 2);
  EXPECT_EQ(engine.world().FindObject("floor a"), nullptr);
  engine.RunFrames(130);  // 1/60 s frames: the 2 s animations end in this stage

  EXPECT_EQ(trace->values.back(), 1.0f);
  EXPECT_EQ(survivor.transform().position().x, 8.0f);
  // Both animations were given the same effector, so its callback runs once for each of them.
  EXPECT_EQ(trace->completeFrames.size(), 2u);
}

}  // namespace
}  // namespace AsyncOperandsTest
