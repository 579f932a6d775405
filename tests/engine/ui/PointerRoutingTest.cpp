/*
 * Checks which scene object receives the pointer events of a press, move or release, and in what
 * order. Tests lay out overlapping elements in canvas units around the centre, then tap or drag at
 * screen points that Pixel converts from those units. Elements made by Target carry a Recorder
 * that appends to the fixture's one log, so comparing the whole log also proves that no other
 * recorder heard anything. The log keeps growing until cleared, which is why tests that tap again
 * for a fresh expectation empty it first.
 */
#include "engine/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventDispatcher.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

// Writes every event it gets as "name:kind" into a shared log.
class Recorder : public engine::Component, public engine::PointerHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  // Recorder handles presses as well as clicks, so a plain tap finds the same object for both and
  // logs down, up, click.
  void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
  void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
  void OnPointerClick(const engine::PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const engine::PointerEvent&) override { Note("begin"); }
  void OnDrag(const engine::PointerEvent&) override { Note("drag"); }
  void OnEndDrag(const engine::PointerEvent&) override { Note("end"); }

 private:
  void Note(const char* kind) { log_->push_back(sceneObject().name() + ":" + kind); }
  // Not owned: it must outlive the events this recorder can still get.
  std::vector<std::string>* log_;
};

// Takes clicks only.
class ClickCounter : public engine::Component, public engine::PointerClickHandler {
 public:
  void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
  int clicks = 0;
};

class PointerRoutingTest : public UiTest {
 protected:
  engine::SceneObject& Target(const std::string& name, glm::vec2 centre, glm::vec2 size,
                              engine::Transform* parent = nullptr) {
    engine::SceneObject& object = ImageAt(name, centre, size, parent).sceneObject();
    // The extra argument goes to Recorder's constructor, which ties the new object to this
    // fixture's log.
    object.AddComponent<Recorder>(&log);
    return object;
  }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PointerRoutingTest, ATapGoesToTheTopmostElementOnly) {
  // In x, back covers -200 to 200 and front -100 to 300. So 150 lies on both, -150 on back alone,
  // and the last tap at (400, 400) on neither.
  Target("back", {0, 0}, {400, 400});
  Target("front", {100, 0}, {400, 400});  // the later sibling lies on top
  Tap(Pixel({150, 0}));
  EXPECT_EQ(log, (Log{"front:down", "front:up", "front:click"}));
  log.clear();
  Tap(Pixel({-150, 0}));  // only the back one is there
  EXPECT_EQ(log, (Log{"back:down", "back:up", "back:click"}));
  log.clear();
  Tap(Pixel({400, 400}));
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerRoutingTest, PressesFallThroughWhatIsNotAHitTarget) {
  Target("back", {0, 0}, {400, 400});
  // Three ways not to be hit, stacked over back at its exact size: the element's own flag, a group
  // that exempts its child pane, and an inactive object. If one of them caught the press, back
  // would log nothing.
  auto& noTarget = ImageAt("decoration", {0, 0}, {400, 400});
  noTarget.raycastTarget = false;
  auto& glass = Element("glass", {0, 0}, {400, 400});
  glass.sceneObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  ImageAt("pane", {0, 0}, {400, 400}, &glass.transform());
  auto& hidden = ImageAt("hidden", {0, 0}, {400, 400});
  hidden.sceneObject().SetActive(false);

  Tap(Pixel({0, 0}));
  EXPECT_EQ(log, (Log{"back:down", "back:up", "back:click"}));
  EXPECT_EQ(engine::UserInterface().Raycast(Pixel({0, 0}))->name(), "back");
}

TEST_F(PointerRoutingTest, EventsBubbleToTheNearestParentThatHandlesThem) {
  engine::SceneObject& button = Target("button", {0, 0}, {400, 200});
  auto& label = engine::CreateUiElement("label", &button.transform());
  label.Stretch();
  auto& text = label.sceneObject().AddComponent<engine::TextLabel>();
  text.raycastTarget = true;  // hit, but it handles nothing itself
  // The icon lies on the label at the tapped point, so the search for a handler climbs from icon
  // through label to button.
  ImageAt("icon", {0, 0}, {50, 50}, &label.transform());

  Tap(Pixel({0, 0}));
  EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));

  // A handler of clicks alone takes the click; the press still goes to the one above.
  auto& counter = label.sceneObject().AddComponent<ClickCounter>();
  log.clear();
  Tap(Pixel({0, 0}));
  EXPECT_EQ(log, (Log{"button:down", "button:up"}));
  EXPECT_EQ(counter.clicks, 0);  // pressed object (button) and click target (label) differ
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverThePressedElement) {
  // The gap between the two runs from -50 to 50, so the release is clearly over b, yet b logs
  // nothing. The 400 units between the points are 200 screen pixels. Note the order at the end: up
  // comes before end.
  Target("a", {-200, 0}, {300, 300});
  Target("b", {200, 0}, {300, 300});
  Press(Pixel({-200, 0}));
  Release(Pixel({200, 0}));
  // Moving 200 pixels is a drag: the pressed element gets the drag too, and no click.
  EXPECT_EQ(log, (Log{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));
}

TEST_F(PointerRoutingTest, AMoveWithinTheThresholdIsStillAClick) {
  Target("a", {0, 0}, {300, 300});
  Press(Pixel({0, 0}));
  // The offset is added after Pixel, so it counts in screen pixels, as the threshold does, and is
  // not scaled from canvas units.
  MoveTo(Pixel({0, 0}) + glm::vec2(engine::PointerRouter::kDragThreshold - 1, 0));
  Release(Pixel({0, 0}) + glm::vec2(engine::PointerRouter::kDragThreshold - 1, 0));
  EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));
}

TEST_F(PointerRoutingTest, HigherSortOrderCanvasesAreHitFirst) {
  Target("low", {0, 0}, {400, 400});
  auto& overlay = engine::CreateObject("Overlay").AddComponent<engine::Canvas>();
  overlay.sortOrder = 5;
  // Built by hand because it must hang under the overlay canvas, not the fixture's own as Target's
  // elements do.
  auto& top = engine::CreateUiElement("top", &overlay.transform());
  top.Place({0.5f, 0.5f}, {0, 0}, {400, 400});
  top.sceneObject().AddComponent<engine::Image>();
  top.sceneObject().AddComponent<Recorder>(&log);
  canvas.sortOrder = 1;
  Tap(Pixel({0, 0}));
  EXPECT_EQ(log, (Log{"top:down", "top:up", "top:click"}));
  // Raising 1 to 9 passes the overlay's 5, so the same tap now lands on low with nothing else
  // changed.
  canvas.sortOrder = 9;
  log.clear();
  Tap(Pixel({0, 0}));
  EXPECT_EQ(log, (Log{"low:down", "low:up", "low:click"}));
}

TEST_F(PointerRoutingTest, AMaskedElementIsOnlyHitInsideTheMask) {
  Target("below", {0, 0}, {1000, 1000});
  // The window reaches 100 units from the centre, the content 400 and below 500. The point (50,
  // 50) is inside the mask; (300, 300) is inside the content but outside the mask, so the press
  // falls through to below.
  auto& window = Element("window", {0, 0}, {200, 200});
  window.sceneObject().AddComponent<engine::RectMask>();
  Target("content", {0, 0}, {800, 800}, &window.transform());
  Tap(Pixel({50, 50}));
  Tap(Pixel({300, 300}));  // on the content's rectangle, but clipped away there
  EXPECT_EQ(log, (Log{"content:down", "content:up", "content:click", "below:down", "below:up",
                      "below:click"}));
}

TEST_F(PointerRoutingTest, AnElementDestroyedWhilePressedGetsNothingMore) {
  engine::SceneObject& doomed = Target("doomed", {0, 0}, {300, 300});
  Press(Pixel({0, 0}));
  engine::Destroy(doomed);
  // The frame runs between destruction and release, so the release meets a press whose target is
  // gone. It must still end the press, or the router would stay in the pressing state; the doomed
  // reference must not be used from here on.
  Frames();
  Release(Pixel({0, 0}));
  EXPECT_EQ(log, (Log{"doomed:down"}));
  EXPECT_FALSE(engine::UserInterface().pointer().pressing());
}

TEST_F(PointerRoutingTest, ADispatcherPassesEventsToListeners) {
  auto& object = ImageAt("hold", {0, 0}, {300, 300}).sceneObject();
  auto& dispatcher = object.AddComponent<engine::PointerEventDispatcher>();
  // Filled by the listeners alone, since this object has no Recorder. Only down and up are
  // subscribed, so a click on release would not show here.
  Log heard;
  dispatcher.onPointerDown.AddListener(
      [&heard](const engine::PointerEvent&) { heard.push_back("down"); });
  dispatcher.onPointerUp.AddListener(
      [&heard](const engine::PointerEvent&) { heard.push_back("up"); });
  Press(Pixel({0, 0}));
  EXPECT_EQ(heard, (Log{"down"}));
  Release(Pixel({0, 0}));
  EXPECT_EQ(heard, (Log{"down", "up"}));
}

}  // namespace
}  // namespace UiTest
