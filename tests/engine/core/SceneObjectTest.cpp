/*
 * Checks the life of objects and components: the order of their hooks, what activation,
 * destruction, templates and scene loads do to them, and how references and services follow.
 * Recorder components append tag.hook strings to the shared trace, which tests compare with an
 * expected list. The fixture empties the trace before each of its tests, and tests clear it again
 * to drop the notes of their setup. New objects go to the engine made last, so the table test can
 * give each row its own. Expected orders rest on creation order, so moving a CreateObject or
 * AddComponent line changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace {

std::vector<std::string> trace;

// Writes one note per hook. OnCreated also tells in its note whether designerValue was already
// set, which shows if the hook ran before or after the building code finished.
struct Recorder : engine::Component {
  std::string tag;
  int designerValue = 0;
  explicit Recorder(std::string t) : tag(std::move(t)) {}
  void Note(const char* hook) { trace.push_back(tag + "." + hook); }
  void OnCreated() override { Note(designerValue ? "created(set)" : "created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
};

struct SceneObjectTest : ::testing::Test {
  engine::Engine engine;
  SceneObjectTest() { trace.clear(); }
  void Frame() { engine.RunFrame(1.0 / 50); }  // exactly one fixed step per frame
};

TEST_F(SceneObjectTest, HooksRunInCreationOrderAndInFrameOrder) {
  auto& object = engine::CreateObject("o");
  object.AddComponent<Recorder>("a");
  object.AddComponent<Recorder>("b");
  EXPECT_EQ(trace, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled"}));
  trace.clear();
  Frame();
  // Fixed steps run before first activation, so the first frame has no fixed hook yet.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.started", "b.started", "a.frame", "b.frame",
                                             "a.late", "b.late"}));
  trace.clear();
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.fixed", "b.fixed", "a.frame", "b.frame", "a.late",
                                             "b.late"}));
}

// Components that leave a hook alone drop out of its calls; the rest keep their order, also
// with components added, disabled and enabled again after the drop.
struct FrameOnly : engine::Component {
  void OnFrame() override { trace.push_back("f.frame"); }
};

TEST_F(SceneObjectTest, ComponentsWithoutAHookDropOutAndTheOthersKeepTheirOrder) {
  auto& object = engine::CreateObject("o");
  object.AddComponent<FrameOnly>();
  auto& a = object.AddComponent<Recorder>("a");
  // Two frames take both components through every phase: the first starts them, the second adds
  // the fixed step.
  Frame();
  Frame();
  object.AddComponent<Recorder>("b");
  // a is switched off and on after b has joined, yet must come back ahead of b: the order is that
  // of creation, not of enabling.
  a.SetEnabled(false);
  a.SetEnabled(true);
  trace.clear();
  Frame();
  // b has not started when the fixed step runs, so only a has a fixed note.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.fixed", "b.started", "f.frame", "a.frame",
                                             "b.frame", "a.late", "b.late"}));
}

// What one hook does to the others counts from that moment, in creation order: a component
// the phase has not reached yet runs (or not) as it stands when reached.
struct Switch : engine::Component {
  std::function<void()> onFrame;
  void OnFrame() override {
    // Empties onFrame before the call, so the action runs in one frame only; the function itself
    // lives on in the returned temporary until the call ends.
    if (onFrame) std::exchange(onFrame, nullptr)();
  }
};

// Keeps the order and drops the start, fixed, late and life-cycle notes, so a row has to list only
// its frame hooks.
std::vector<std::string> FrameHooksIn(const std::vector<std::string>& all) {
  std::vector<std::string> frames;
  for (const std::string& entry : all) {
    if (entry.ends_with(".frame")) frames.push_back(entry);
  }
  return frames;
}

TEST_F(SceneObjectTest, WhatAHookChangesCountsForTheRestOfThePhase) {
  // The recorders are created in the order e, l, z, with the switch s between e and l. When s
  // runs, e has had its turn and l and z are still ahead.
  struct Parts {
    Recorder& early;  // made before the switch
    Recorder& late;   // made after it
    Recorder& last;
  };
  using Step = std::function<void(Parts&)>;
  const Step none = [](Parts&) {};
  // now is the frame in which the switch flips, next the one after. In the row that enables one
  // behind, e is passed over when s runs, so now is l, z and next is e, l, z.
  const struct {
    const char* what;
    Step before;  // a frame before the switch flips
    Step flip;    // what the switch's hook does
    std::vector<std::string> now, next;
  } cases[] = {
      {"disabling one ahead skips it",
       none,
       [](Parts& p) { p.late.SetEnabled(false); },
       {"e.frame", "z.frame"},
       {"e.frame", "z.frame"}},
      {"enabling one ahead runs it in its turn",
       [](Parts& p) { p.late.SetEnabled(false); },
       [](Parts& p) { p.late.SetEnabled(true); },
       {"e.frame", "l.frame", "z.frame"},
       {"e.frame", "l.frame", "z.frame"}},
      {"enabling one behind waits for the next phase",
       [](Parts& p) { p.early.SetEnabled(false); },
       [](Parts& p) { p.early.SetEnabled(true); },
       {"l.frame", "z.frame"},
       {"e.frame", "l.frame", "z.frame"}},
      {"off and on again ahead keeps its turn",
       none,
       [](Parts& p) {
         // Both calls happen before the phase reaches l, so it finds l enabled and runs it once.
         p.late.SetEnabled(false);
         p.late.SetEnabled(true);
       },
       {"e.frame", "l.frame", "z.frame"},
       {"e.frame", "l.frame", "z.frame"}},
      {"activating an object ahead runs it",
       [](Parts& p) { p.late.sceneObject().SetActive(false); },
       [](Parts& p) { p.late.sceneObject().SetActive(true); },
       {"e.frame", "l.frame", "z.frame"},
       {"e.frame", "l.frame", "z.frame"}},
      {"destroying an object ahead skips it",
       none,
       [](Parts& p) { engine::DestroyImmediate(p.late.sceneObject()); },
       {"e.frame", "z.frame"},
       {"e.frame", "z.frame"}},
      {"a component made in the hook waits to start",
       none,
       [](Parts& p) { p.last.sceneObject().AddComponent<Recorder>("n"); },
       {"e.frame", "l.frame", "z.frame"},
       {"e.frame", "l.frame", "z.frame", "n.frame"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine local;
    auto& early = engine::CreateObject("e").AddComponent<Recorder>("e");
    auto& flipper = engine::CreateObject("s").AddComponent<Switch>();
    auto& late = engine::CreateObject("l").AddComponent<Recorder>("l");
    Parts parts{early, late, engine::CreateObject("z").AddComponent<Recorder>("z")};
    local.RunFrame(1.0 / 50);
    c.before(parts);
    // A second frame lets the change made by before take effect, so the third frame shows the flip
    // alone.
    local.RunFrame(1.0 / 50);
    // Captures by reference: c and parts must live until the next RunFrame calls this, which
    // happens before the loop body ends.
    flipper.onFrame = [&] { c.flip(parts); };
    trace.clear();
    local.RunFrame(1.0 / 50);
    EXPECT_EQ(FrameHooksIn(trace), c.now);
    trace.clear();
    local.RunFrame(1.0 / 50);
    EXPECT_EQ(FrameHooksIn(trace), c.next);
  }
}

TEST_F(SceneObjectTest, ASceneLoadedFromAHookLetsTheRestOfThePhaseRun) {
  engine.scenes().Register(1, "stage",
                           [] { engine::CreateObject("stage").AddComponent<Recorder>("s"); });
  engine.scenes().LoadNow(1);
  auto& loader = engine::CreateObject("loader").AddComponent<Switch>();
  // The load destroys what is not kept. Without this the loader would go while its own hook runs,
  // and without the same call below, the recorder a could not finish the phase.
  engine::DontDestroyOnLoad(loader.sceneObject());
  auto& after = engine::CreateObject("after").AddComponent<Recorder>("a");
  engine::DontDestroyOnLoad(after.sceneObject());
  Frame();
  // The creation order is s, loader, a, so the old s has run by now and a is still due. The new s
  // is created last and comes after a in the next frame.
  loader.onFrame = [this] { engine.scenes().LoadNow(1); };
  trace.clear();
  Frame();
  EXPECT_EQ(FrameHooksIn(trace), (std::vector<std::string>{"s.frame", "a.frame"}))
      << "the old stage ran before the load, the fresh one waits to start";
  trace.clear();
  Frame();
  EXPECT_EQ(FrameHooksIn(trace), (std::vector<std::string>{"a.frame", "s.frame"}));
}

TEST_F(SceneObjectTest, ATemplateIsCompleteBeforeAnyOfItsHooksRun) {
  engine::Template withValue("thing", [](engine::SceneObject& root) {
    auto& recorder = root.AddComponent<Recorder>("t");
    // On a live object OnCreated runs inside AddComponent, too early for this line; here the note
    // created(set) proves that the hooks wait for the build.
    recorder.designerValue = 7;
    engine::CreateObject("child", &root.transform()).AddComponent<Recorder>("c");
  });
  engine::SceneObject& copy = withValue.Instantiate();
  EXPECT_EQ(copy.name(), "thing");
  EXPECT_EQ(trace,
            (std::vector<std::string>{"t.created(set)", "t.enabled", "c.created", "c.enabled"}));
  // Wraps the same template but answers with the Recorder of the new copy instead of its object.
  engine::TemplateOf<Recorder> typed(withValue);
  Recorder* second = typed.Instantiate();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->designerValue, 7);
  EXPECT_NE(&second->sceneObject(), &copy) << "each copy is a fresh object";
}

TEST_F(SceneObjectTest, ActivationRunsTheHooksOfTheWholeSubtree) {
  auto& parent = engine::CreateObject("parent");
  auto& child = engine::CreateObject("child", &parent.transform());
  parent.SetActive(false);
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(trace.empty()) << "an inactive object's components are not created yet";
  parent.SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.created", "c.enabled"}));
  trace.clear();
  // Turned off first, so the parent's own switch finds nothing active below it and c.disabled is
  // noted once.
  child.SetActive(false);
  parent.SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.disabled"}));
  EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(SceneObjectTest, DestroyWaitsForTheEndOfTheFrameAndReferencesSeeIt) {
  auto& object = engine::CreateObject("doomed");
  auto& recorder = object.AddComponent<Recorder>("d");
  engine::Ref<engine::SceneObject> objectRef(&object);
  engine::Ref<Recorder> componentRef(&recorder);
  Frame();
  trace.clear();
  engine::Destroy(object);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  // The doomed object gets this whole frame, fixed step to late hook, before disabled and
  // destroyed are noted.
  Frame();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(objectRef.IsEmpty()) << "dead, not empty";
  EXPECT_EQ(trace, (std::vector<std::string>{"d.fixed", "d.frame", "d.late", "d.disabled",
                                             "d.destroyed"}));
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

// References outlive the memory of what they point at; their answer must not depend on what
// the freed memory (or a newcomer in it) holds.
TEST_F(SceneObjectTest, AReferenceStaysDeadWhateverComesAfter) {
  struct Named {
    virtual ~Named() = default;
  };
  // Named is the second base, so a Named pointer need not equal the component's address; a Ref
  // made from it must still follow the component's life.
  struct NamedPart : engine::Component, Named {};
  auto& doomed = engine::CreateObject("doomed");
  auto& part = doomed.AddComponent<NamedPart>();
  const engine::Ref<engine::SceneObject> object(&doomed);
  const engine::Ref<Named> byInterface(static_cast<Named*>(&part));
  // The Ref it is converted from is a temporary and gone after this line, so copied must keep
  // track by itself.
  const engine::Ref<engine::Component> copied = engine::Ref<NamedPart>(&part);
  ASSERT_TRUE(object && byInterface && copied);
  engine::DestroyImmediate(doomed);
  // Must come before the Frame call below, which frees the memory that &doomed points to.
  const engine::Ref<engine::SceneObject> madeAfter(&doomed);
  EXPECT_FALSE(madeAfter) << "a reference made to a destroyed object is dead from the start";
  Frame();  // frees the memory
  // Newcomers may take the freed memory and the freed bookkeeping.
  std::vector<engine::Ref<engine::SceneObject>> newcomers;
  // Sixty-four new objects make it likely that one lands where doomed was; a dead Ref must not
  // come alive for it.
  for (int i = 0; i < 64; ++i) newcomers.emplace_back(&engine::CreateObject("new"));
  for (const auto* ref : {&object, &madeAfter}) {
    EXPECT_FALSE(*ref);
    EXPECT_EQ(ref->get(), nullptr);
    EXPECT_FALSE(ref->IsEmpty());
  }
  EXPECT_FALSE(byInterface);
  EXPECT_FALSE(copied);
  for (const auto& newcomer : newcomers) EXPECT_TRUE(newcomer);
}

TEST_F(SceneObjectTest, DestroyingAParentTakesItsChildren) {
  auto& parent = engine::CreateObject("parent");
  auto& child = engine::CreateObject("child", &parent.transform());
  engine::Ref<engine::SceneObject> childRef(&child);
  engine::DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
}

TEST_F(SceneObjectTest, ComponentLookupWalksUpToTheParents) {
  auto& root = engine::CreateObject("root");
  root.AddComponent<Recorder>("r");
  auto& leaf =
      engine::CreateObject("leaf", &engine::CreateObject("mid", &root.transform()).transform());
  ASSERT_NE(leaf.GetComponentInParent<Recorder>(), nullptr);
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>()->tag, "r");
  EXPECT_EQ(leaf.GetComponent<Recorder>(), nullptr);
  // The only Recorder sits on root itself, so a count of 1 shows that the search includes the
  // object it starts from.
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
}

TEST_F(SceneObjectTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
  struct Faulty : engine::Component {
    void OnFrame() override { throw std::runtime_error("bad frame"); }
  };
  auto& object = engine::CreateObject("faulty");
  // Added first, so the throw comes before the recorder's turn in the same phase.
  object.AddComponent<Faulty>();
  object.AddComponent<Recorder>("after");
  engine::ScopedLogCapture log;
  trace.clear();
  Frame();
  EXPECT_NE(log.Text().find("faulty: OnFrame failed: bad frame"), std::string::npos);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "after.frame"), trace.end());
}

TEST_F(SceneObjectTest, FixedStepsFollowTheTimeScale) {
  struct StepCounter : engine::Component {
    int steps = 0;
    void OnFixedStep() override { ++steps; }
  };
  auto& counter = engine::CreateObject("c").AddComponent<StepCounter>();
  engine.RunFrame(1.0 / 60);  // starts it
  // The step length scales with the clock, so the real rate stays: one real second at scale 0.5 is
  // 0.5 scaled seconds in steps of 0.01, 50 again. At 0 no time passes and no step runs.
  const struct {
    float scale;
    int expectedSteps;
  } cases[] = {{1.0f, 50}, {0.5f, 50}, {2.0f, 50}, {0.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    engine.clock().SetTimeScale(c.scale);
    EXPECT_FLOAT_EQ(engine.clock().fixedDeltaTime(), 0.02f * c.scale);
    counter.steps = 0;
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);  // one real second
    // One step either way is allowed, because time left over from one row can carry into the next.
    EXPECT_NEAR(counter.steps, c.expectedSteps, 1);
  }
}

TEST(SceneLoadTest, SurvivorsStayAndEverythingElseIsRebuiltFresh) {
  engine::Engine engine;
  struct Counter : engine::Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
  };
  int builds = 0;
  engine.scenes().Register(1, "stage", [&builds] {
    ++builds;
    engine::CreateObject("stage object").AddComponent<Counter>();
  });
  engine.scenes().LoadNow(1);
  auto& keeper = engine::CreateObject("keeper");
  engine::DontDestroyOnLoad(keeper);
  engine::Ref<engine::SceneObject> keeperRef(&keeper);
  engine::Ref<engine::SceneObject> first(engine.world().FindObject("stage object"));
  engine.RunFrames(3);
  EXPECT_EQ(first->GetComponent<Counter>()->frames, 3);

  engine.scenes().ReloadActiveScene();
  EXPECT_TRUE(first) << "a load waits for the end of the frame";
  engine.RunFrames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
  auto* fresh = engine.world().FindObject("stage object");
  ASSERT_NE(fresh, nullptr);
  // The rebuild came at the end of the frame, after its hooks, so the new Counter has not had a
  // turn.
  EXPECT_EQ(fresh->GetComponent<Counter>()->frames, 0);

  engine::ScopedLogCapture log;
  EXPECT_FALSE(engine.scenes().LoadScene(42));
  EXPECT_NE(log.Text().find("scene 42 does not exist"), std::string::npos);
}

}  // namespace

namespace {

struct LateService : engine::EngineService {
  int frames = 0;
  void Render() override { ++frames; }
};

struct EarlyService : engine::EngineService {
  int order() const override { return -1; }
  // First use of another service from inside a phase, as a click handler may do.
  void BeginFrame() override { engine::Engine::Current().ServiceOrAdd<LateService>(); }
};

TEST(EngineServiceTest, AServiceAddedDuringAPhaseJoinsWithoutUpsettingIt) {
  engine::Engine engine;
  engine.AddService(std::make_unique<EarlyService>());
  engine.RunFrames(3);
  ASSERT_NE(engine.FindService<LateService>(), nullptr);
  // LateService is made in the first BeginFrame and its Render is called in that same frame, so
  // three frames give 3; later BeginFrames find it and add nothing.
  EXPECT_EQ(engine.FindService<LateService>()->frames, 3);
}

// Lookups are remembered per type; adding a service must not leave a stale answer behind.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
struct ListeningService : engine::EngineService, Listener {};

TEST(EngineServiceTest, ALookupSeesServicesAddedAfterIt) {
  engine::Engine engine;
  // Both lookups must miss before anything is added: a remembered miss is the stale answer to be
  // ruled out.
  EXPECT_EQ(engine.FindService<Listener>(), nullptr);
  EXPECT_EQ(engine.FindService<LateService>(), nullptr);
  auto& listening = engine.AddService(std::make_unique<ListeningService>());
  EXPECT_EQ(engine.FindService<Listener>(), static_cast<Listener*>(&listening))
      << "found through its second base, pointer adjusted";
  // Adding one service must not turn the miss for another type into a hit.
  EXPECT_EQ(engine.FindService<LateService>(), nullptr);
  auto& late = engine.ServiceOrAdd<LateService>();
  EXPECT_EQ(engine.FindService<LateService>(), &late);
  EXPECT_EQ(&engine.ServiceOrAdd<LateService>(), &late);
}

}  // namespace
