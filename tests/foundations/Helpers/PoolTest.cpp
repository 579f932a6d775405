/*
 * A pool hands out copies of a template and takes finished ones back for reuse. In reuse mode each
 * request first polls the objects already handed out, which give themselves back through
 * CheckAvailable, and a copy is made only if none did. In time mode each request makes a copy. The
 * tests compare the pool's two lists with the number of objects in the world, and use engine
 * references to see what Dispose destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundations/Helpers/Pool.h"

namespace {

using Tarn::Helpers::Pool;
using Tarn::Helpers::PoolBase;

class Gem : public engine::Component, public Tarn::Helpers::IPooledObject {
 public:
  bool finished = false;
  // Called by the pool while it searches. The flag is not cleared here, so whoever receives the
  // object again must reset it.
  void CheckAvailable(PoolBase& pool) override {
    if (finished) pool.SetObjectAvailable(*this);
  }
};

// Member order matters: gems is built from gemObject, so the template has to be declared before
// it.
struct PoolTest : ::testing::Test {
  engine::Engine engine;
  engine::Template gemObject{"gem", [](engine::SceneObject& root) { root.AddComponent<Gem>(); }};
  engine::TemplateOf<Gem> gems{gemObject};

  // The template itself adds nothing to this count, so it equals the copies alive plus objects a
  // test creates itself.
  size_t Objects() { return engine.world().ObjectCount(); }
  void Frame() { engine.RunFrame(1.0 / 60); }
};

TEST_F(PoolTest, MakesCopiesUntilAHandedOutObjectReportsFinishedThenReusesItWithoutACopy) {
  Pool<Gem> pool(gems);
  Gem* a = pool.GetAvailableObject();
  Gem* b = pool.GetAvailableObject();
  Gem* c = pool.GetAvailableObject();
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a != b && b != c && a != c);
  EXPECT_EQ(Objects(), 3u);

  b->finished = true;
  // The search makes b give itself back and hands it out in the same call, so the available list
  // ends up empty and the order becomes a, c, b.
  EXPECT_EQ(pool.GetAvailableObject(), b);
  EXPECT_EQ(Objects(), 3u);
  EXPECT_TRUE(pool.availableList().empty());
  ASSERT_EQ(pool.list().size(), 3u);
  EXPECT_EQ(pool.list()[2].value, b);  // handed out again: now the most recent
  EXPECT_TRUE(pool.list()[2].isInUse);

  // Left set, the flag would make the next search hand out b a second time.
  b->finished = false;  // the receiver makes a reused object ready
  Gem* d = pool.GetAvailableObject();
  EXPECT_TRUE(d != a && d != b && d != c);
  EXPECT_EQ(Objects(), 4u);
}

TEST_F(PoolTest, TheLongestRunningFinishedObjectIsHandedOutFirst) {
  Pool<Gem> pool(gems);
  Gem* a = pool.GetAvailableObject();
  Gem* b = pool.GetAvailableObject();
  Gem* c = pool.GetAvailableObject();
  // c finishes before a, yet a comes out first: the order of handing out decides, not the order of
  // finishing.
  c->finished = true;
  a->finished = true;
  EXPECT_EQ(pool.GetAvailableObject(), a);
  a->finished = false;
  EXPECT_EQ(pool.GetAvailableObject(), c);
  EXPECT_FALSE(b->finished);
  EXPECT_EQ(Objects(), 3u);
}

TEST_F(PoolTest, TimeModeMakesACopyForEveryRequestAndStampsGameTime) {
  // The true turns on time mode and 1.5 is the busy duration. Although first is finished, the
  // second request still makes a copy.
  Pool<Gem> pool(gems, true, 1.5f);
  Gem* first = pool.GetAvailableObject();
  first->finished = true;
  engine.RunFrames(60);
  Gem* second = pool.GetAvailableObject();
  EXPECT_NE(first, second);
  EXPECT_EQ(Objects(), 2u);
  ASSERT_EQ(pool.list().size(), 2u);
  // 60 frames of 1/60 s are one second; the tolerance of 0.02 is a little more than one frame.
  EXPECT_NEAR(pool.list()[1].lastUseTime - pool.list()[0].lastUseTime, 1.0f, 0.02f);
  EXPECT_EQ(pool.busyDuration, 1.5f);
}

TEST_F(PoolTest, APoolWithoutTemplateHandsOutNothing) {
  Pool<Gem> pool{engine::TemplateOf<Gem>{}};
  EXPECT_EQ(pool.GetAvailableObject(), nullptr);
  Pool<engine::SceneObject> plain{engine::Template{}};
  EXPECT_EQ(plain.GetAvailableObject(), nullptr);
  EXPECT_EQ(Objects(), 0u);
  EXPECT_TRUE(pool.list().empty());
}

TEST_F(PoolTest, DisposeDestroysHandedOutObjectsAndLeavesGivenBackOnesAlone) {
  Pool<Gem> pool(gems);
  Gem* kept = pool.GetAvailableObject();
  Gem* given = pool.GetAvailableObject();
  // The references turn false once their object is destroyed, which the raw pointers could not
  // show.
  engine::Ref<engine::SceneObject> keptObject(&kept->sceneObject());
  engine::Ref<engine::SceneObject> givenObject(&given->sceneObject());
  pool.SetObjectAvailable(*given);

  pool.Dispose();
  EXPECT_TRUE(pool.list().empty());
  // The given object has left the handed-out list, so Dispose neither destroys it nor forgets it.
  EXPECT_EQ(pool.availableList().size(), 1u);
  Frame();
  EXPECT_FALSE(keptObject);  // the whole scene object, not only the component
  EXPECT_TRUE(givenObject);
  EXPECT_EQ(Objects(), 1u);
}

TEST_F(PoolTest, APoolGoingOutOfScopeDisposesIt) {
  // Declared outside the block so that it outlives the pool and can be read after the pool's
  // destructor has run.
  engine::Ref<engine::SceneObject> handedOut;
  {
    Pool<engine::SceneObject> pool(gemObject, true);
    handedOut = pool.GetAvailableObject();
  }
  Frame();
  EXPECT_FALSE(handedOut);
  EXPECT_EQ(Objects(), 0u);
}

TEST_F(PoolTest, AssigningOverAPoolDisposesWhatItHadHandedOut) {
  Pool<Gem> pool(gems);
  engine::Ref<Gem> old(pool.GetAvailableObject());
  // The object handed out before belongs to the replaced state and is destroyed, so the later
  // request leaves exactly one object in the world.
  pool = Pool<Gem>(gems);
  Frame();
  EXPECT_FALSE(old);
  EXPECT_NE(pool.GetAvailableObject(), nullptr);
  EXPECT_EQ(Objects(), 1u);
}

TEST_F(PoolTest, DestroyedObjectsStayRecordedAndTheSearchPassesOverThem) {
  Pool<Gem> pool(gems, false, 0, true);
  Gem* destroyed = pool.GetAvailableObject();
  Gem* finished = pool.GetAvailableObject();
  engine::DestroyImmediate(destroyed->sceneObject());
  Frame();  // frees it
  finished->finished = true;
  EXPECT_EQ(pool.GetAvailableObject(), finished);
  // The record of the destroyed object still counts: two records, one of them without a living
  // object.
  EXPECT_EQ(pool.list().size(), 2u);  // CheckNull drops empty records only
  pool.CheckNull();
  EXPECT_EQ(pool.list().size(), 2u);
}

TEST_F(PoolTest, IterationCopiesHandedOutThenGivenBackObjectsAndIgnoresLaterChanges) {
  Pool<Gem> pool(gems, true);
  Gem* a = pool.GetAvailableObject();
  Gem* b = pool.GetAvailableObject();
  Gem* c = pool.GetAvailableObject();
  Pool<Gem> reusing(gems);
  Gem* x = reusing.GetAvailableObject();
  Gem* y = reusing.GetAvailableObject();
  Gem* z = reusing.GetAvailableObject();
  reusing.SetObjectAvailable(*x);

  // Handed-out objects come first in their order, then the given-back ones, so x moves from first
  // to last.
  const std::vector<engine::Ref<Gem>> expected{y, z, x};
  EXPECT_EQ(reusing.ToList(), expected);

  std::vector<engine::Ref<Gem>> seen;
  // Each pass adds a copy to the pool, as time mode always does. The loop still sees only the
  // three objects present at its start, while the list grows from 3 to 6.
  for (const engine::Ref<Gem>& gem : pool) {
    seen.push_back(gem);
    pool.GetAvailableObject();
  }
  EXPECT_EQ(seen, (std::vector<engine::Ref<Gem>>{a, b, c}));
  EXPECT_EQ(pool.list().size(), 6u);
}

TEST_F(PoolTest, ReuseWithObjectsThatCannotReportFailsAtTheFirstSearch) {
  // A plain scene object has no CheckAvailable to poll. The first request has no record to search
  // and succeeds; the second meets one and throws.
  Pool<engine::SceneObject> pool(gemObject);
  ASSERT_NE(pool.GetAvailableObject(), nullptr);  // nothing to search yet
  EXPECT_THROW(pool.GetAvailableObject(), std::logic_error);
}

TEST_F(PoolTest, GivingBackAStrangerIsReportedAndChangesNothing) {
  Pool<Gem> pool(gems);
  pool.GetAvailableObject();
  Gem& stranger = engine::CreateObject("stranger").AddComponent<Gem>();
  engine::ScopedLogCapture log;
  pool.SetObjectAvailable(stranger);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(pool.list().size(), 1u);
  EXPECT_TRUE(pool.availableList().empty());
}

TEST_F(PoolTest, ATemplateLackingThePooledComponentHandsOutNothingAndLeavesNoObject) {
  engine::Template bare{"bare", [](engine::SceneObject&) {}};
  // A copy without a Gem cannot be handed out, so it must be removed again, and the log has to
  // name the template.
  Pool<Gem> pool{engine::TemplateOf<Gem>(bare)};
  engine::ScopedLogCapture log;
  EXPECT_EQ(pool.GetAvailableObject(), nullptr);
  EXPECT_NE(log.Text().find("bare"), std::string::npos);
  Frame();
  EXPECT_EQ(Objects(), 0u);
}

}  // namespace
