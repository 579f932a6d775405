/*
 * Exercises MessageManager from text building and style lookup to the life of the floating text it
 * creates. A test registers a style, calls ShowMessage, fetches the new copy from under the
 * style's holder and then steps frames to follow its position, scale, colour and removal. Timing
 * is compared with engine time, with tolerances based on the frame length. Stack messages also
 * share the static Message::stack, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/MessageManager.h"
#include "tests/support/TestFrame.h"

namespace {

struct MessageManagerTest : ::testing::Test {
  engine::Engine engine;
  // Stands in for a floating text asset: a label on the root and an image on a child object.
  engine::Template textTemplate{
      "FloatingText", [](engine::SceneObject& root) {
        root.AddComponent<engine::TextLabel>();
        engine::CreateObject("Icon", &root.transform()).AddComponent<engine::Image>();
      }};
  MessageManager& manager = engine::CreateObject("Messages").AddComponent<MessageManager>();

  MessageManagerTest() {
    // The stack is static, so entries left by an earlier test would shift the heights expected
    // here.
    Message::stack.clear();
    // Animations read the frame time inside the call that starts them: give them a real one.
    Frame();
  }

  void Frame() { engine.RunFrame(kFrame); }
  // Takes an absolute engine time, not a length, so callers add their offset to a start time they
  // noted. The slack avoids an extra frame through rounding.
  void RunUntil(double seconds) {
    while (engine::Time().time() < seconds - 1e-6) Frame();
  }

  // Registers a style with its own holder and returns it for later changes. The order of calls
  // matters, because ShowMessage takes the first style that fits.
  std::shared_ptr<Message> AddStyle(Message::Type type, std::string name = {}) {
    auto style = std::make_shared<Message>();
    style->type = type;
    style->name = std::move(name);
    style->text = engine::TemplateOf<engine::TextLabel>(textTemplate);
    style->textHolder = &engine::CreateObject("Holder " + style->name);
    // A linear curve makes the drift proportional to time, which lets a test calculate the
    // expected height.
    style->moveCurve = engine::Curve::Linear(0, 0, 1, 1);
    manager.messages.push_back(style);
    return style;
  }

  // The newest copy made under a style's holder.
  static engine::TextLabel* LastCopy(const Message& style) {
    const engine::Transform& holder = style.textHolder->transform();
    // No copy has been made yet, or the last one is already gone.
    if (holder.childCount() == 0) return nullptr;
    return holder.GetChild(holder.childCount() - 1).sceneObject().GetComponent<engine::TextLabel>();
  }
};

TEST_F(MessageManagerTest, TextBuildersWriteTheGameTexts) {
  const struct {
    std::string built, expected;
  } cases[] = {
      {MessageManager::NotEnuoghCurrencyMessage("Gold"), "Not enuogh Gold!"},
      {MessageManager::XPMessage(12), "+12xp"},
      {MessageManager::XPMessage(-3), "+-3xp"},
      {MessageManager::StatMessage(2000), "2.0K"},
      {MessageManager::StatMessage(std::numeric_limits<float>::quiet_NaN()), ""},
      {MessageManager::DamageMessage(1.5f), "15"},
      {MessageManager::DamageMessage(150), "1.5K"},
      {MessageManager::DamageMessage(std::numeric_limits<float>::infinity()), ""},
      {MessageManager::DamageYearMessage("3"), "-3 years"},
      {MessageManager::IncomeMessage("1.5K"), "+1.5K"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST_F(MessageManagerTest, ShowMessagePicksTheFirstStyleOfTheTypeAndNameOrFails) {
  auto firstInfo = AddStyle(Message::Type::Info, "first");
  auto namedInfo = AddStyle(Message::Type::Info, "second");
  auto damage = AddStyle(Message::Type::Damage, "second");
  const struct {
    Message::Type type;
    std::optional<std::string> name;
    // Without a name the type alone decides. With a name both must match, so Damage with "first"
    // fails although an Info style has that name.
    std::shared_ptr<Message> shown;  // null: no style fits
  } cases[] = {
      {Message::Type::Info, std::nullopt, firstInfo}, {Message::Type::Info, "second", namedInfo},
      {Message::Type::Damage, std::nullopt, damage},  {Message::Type::Damage, "first", nullptr},
      {Message::Type::Stack, std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    const size_t before = engine.world().ObjectCount();
    if (!c.shown) {
      EXPECT_THROW(manager.ShowMessage("hi", c.type, c.name), std::logic_error);
      // An unchanged object count shows that the lookup fails before a copy is created.
      EXPECT_EQ(engine.world().ObjectCount(), before) << "no text is shown";
      continue;
    }
    const int copiesBefore = c.shown->textHolder->transform().childCount();
    manager.ShowMessage("hi", c.type, c.name);
    EXPECT_EQ(c.shown->textHolder->transform().childCount(), copiesBefore + 1);
  }
}

TEST_F(MessageManagerTest, ADamageTextShowsTenTimesTheDamageFacingTheCamera) {
  auto style = AddStyle(Message::Type::Damage);
  style->useGradient = true;
  style->gradient.topLeft = {1, 0, 0, 1};
  auto& cameraObject = engine::CreateObject("Camera");
  // The camera sits at x = 3 and the text at the origin, so the direction from camera to text is
  // (-1, 0, 0), which is what the text's forward must be.
  cameraObject.transform().SetPosition({3, 0, 0});
  manager.cam = &cameraObject.AddComponent<engine::Camera>();

  manager.ShowMessage(MessageManager::DamageMessage(1.5f), Message::Type::Damage, std::nullopt,
                      glm::vec3(0, 0, 0), glm::vec4(1, 1, 0, 1), std::nullopt, nullptr, 1.0f,
                      nullptr, true);

  engine::TextLabel* copy = LastCopy(*style);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text, "15");
  EXPECT_EQ(copy->color, glm::vec4(1, 1, 0, 1));
  EXPECT_TRUE(copy->enableGradient);
  EXPECT_EQ(copy->colorGradient, style->gradient) << "the style's gradient when none is given";
  const glm::vec3 forward = copy->transform().forward();
  EXPECT_NEAR(forward.x, -1, 1e-5f) << "forward runs from the camera through the text";
  EXPECT_NEAR(forward.z, 0, 1e-5f);
}

TEST_F(MessageManagerTest, AnInfoTextFadesForItsLastFifthOfASecondThenGoes) {
  auto style = AddStyle(Message::Type::Info);
  const double shownAt = engine::Time().time();
  manager.ShowMessage("hello", Message::Type::Info);
  // The reference turns false once the text is destroyed, so the loop below can use it to notice
  // the removal.
  engine::Ref<engine::TextLabel> copy = LastCopy(*style);
  ASSERT_TRUE(copy);

  // -1 means that no fade has been seen yet, so only the first frame with alpha below 1 sets the
  // time.
  double fadeStart = -1;
  while (copy) {
    if (fadeStart < 0 && copy->color.a < 1) fadeStart = engine::Time().time() - shownAt;
    Frame();
  }
  const double removedAt = engine::Time().time() - shownAt;
  // The text stays opaque for 0.5 s and fades for 0.2 s, which puts its removal at 0.7 s. Both
  // moments are only seen on a frame, hence the tolerance of one and a half frames.
  EXPECT_NEAR(fadeStart, 0.5, 1.5 * kFrame);
  EXPECT_NEAR(removedAt, 0.7, 1.5 * kFrame);
}

TEST_F(MessageManagerTest, AShakingTextStartsItsDriftAFifthOfASecondLate) {
  const struct {
    bool doesShake;
    double driftStart;
  } cases[] = {{false, 0.0}, {true, 0.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doesShake ? "shaking" : "still");
    // Without this the second round would pick the style of the first, which has the same type and
    // comes earlier in the list.
    manager.messages.clear();
    auto style = AddStyle(Message::Type::Info);
    style->doesShake = c.doesShake;
    const glm::vec3 start{1, 2, 0};
    const double shownAt = engine::Time().time();
    manager.ShowMessage("hello", Message::Type::Info, std::nullopt, start);
    engine::Ref<engine::TextLabel> copy = LastCopy(*style);
    ASSERT_TRUE(copy);
    // The shake's first step runs inside the call, and the drift starts from where it left it.
    const glm::vec3 driftFrom = copy->transform().position();
    // At 0.35 s the shake is over and the drift is under way in both cases, while the text still
    // has half its life left.
    RunUntil(shownAt + 0.35);
    ASSERT_TRUE(copy);
    const double elapsed = engine::Time().time() - shownAt;
    const glm::vec3 at = copy->transform().position();
    EXPECT_NEAR(at.x, driftFrom.x, 1e-4f) << "the drift has taken over from the shake";
    // The drift rises one unit over 0.7 s. After 0.35 s the still text is about 0.5 up, while the
    // shaking one has drifted for only 0.15 s and is about 0.21 up.
    EXPECT_NEAR(at.y - driftFrom.y, (elapsed - c.driftStart) / 0.7, 0.04);
    while (copy) Frame();
    EXPECT_NEAR(engine::Time().time() - shownAt, 0.7, 1.5 * kFrame)
        << "removed after its duration, whether or not the drift is over";
  }
}

TEST_F(MessageManagerTest, LuckyPopsQuadraticallyWhereOtherTextsOvershootBackwards) {
  // The two curves are told apart halfway through the pop. The quadratic one is only at 0.5 of the
  // target 2, while the other is expected at 2.055, already past it.
  const struct {
    std::string text;
    float scaleAfterHalfThePop;  // of a target scale of 2
  } cases[] = {
      {MessageManager::luckyMessage, 2 * 0.25f},   // 2 x t^2 at t = 0.5
      {MessageManager::missMessage, 2 * 1.0275f},  // 2 x OutBack(0.5)
  };
  auto style = AddStyle(Message::Type::Info);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    manager.ShowMessage(c.text, Message::Type::Info, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, nullptr, 2.0f);
    engine::TextLabel* copy = LastCopy(*style);
    ASSERT_NE(copy, nullptr);
    Frame();
    Frame();  // with the step inside the call: three steps of a sixth each
    EXPECT_NEAR(copy->transform().localScale().x, c.scaleAfterHalfThePop, 1e-3f);
    // Long enough for the pop to finish, after which both curves must rest on the target scale.
    RunUntil(engine::Time().time() + 0.2);
    EXPECT_NEAR(copy->transform().localScale().x, 2, 1e-4f);
  }
}

TEST_F(MessageManagerTest, StackTextsPileUpOldestHighestAndGoASecondAfterTheirDuration) {
  auto style = AddStyle(Message::Type::Stack);
  auto& holder = engine::CreateObject("Stack holder");
  // Raised to y = 2 so that its height differs from that of the text holder, which stays at 0.
  holder.transform().SetPosition({0, 2, 0});
  style->stackHolder = &holder;
  style->stackOffset = 0.5f;

  engine::Ref<engine::TextLabel> texts[3];
  for (auto& text : texts) {
    // The position (9, 9, 9) is passed to show that a stack text ignores it.
    manager.ShowMessage("stacked", Message::Type::Stack, std::nullopt, glm::vec3(9, 9, 9));
    text = LastCopy(*style);
  }
  const double shownAt = engine::Time().time();
  RunUntil(shownAt + 0.2);
  // An older text sits at the stack holder's height plus one offset for each newer text. With
  // three texts the oldest is at 2 + 0.5 x 2 = 3 and the middle one at 2.5.
  EXPECT_NEAR(texts[0]->transform().position().y, 2 + 0.5f * 2, 1e-4f);
  EXPECT_NEAR(texts[1]->transform().position().y, 2 + 0.5f * 1, 1e-4f);
  // The newest text has nothing above it to make room for and stays at the text holder's height of
  // 0.
  EXPECT_NEAR(texts[2]->transform().position().y, 0, 1e-4f) << "at the holder, not at pos";
  EXPECT_EQ(Message::stack.size(), 3u);

  // The duration of 0.7 s plus one second puts the removal at 1.7 s, so at 1.6 s the text must
  // still exist.
  RunUntil(shownAt + 1.6);
  EXPECT_TRUE(texts[2]);
  RunUntil(shownAt + 1.7 + 2 * kFrame);
  EXPECT_FALSE(texts[0] || texts[1] || texts[2]);
}

TEST_F(MessageManagerTest, AStackTextThatDiedEarlyLeavesNoGap) {
  auto style = AddStyle(Message::Type::Stack);
  style->stackOffset = 1;
  manager.ShowMessage("a", Message::Type::Stack);
  engine::Ref<engine::TextLabel> first = LastCopy(*style);
  manager.ShowMessage("b", Message::Type::Stack);
  engine::Ref<engine::TextLabel> second = LastCopy(*style);
  // Removes the oldest text while its entry may still be in the stack; the frame after it lets the
  // destruction take effect.
  engine::Destroy(first->sceneObject());
  Frame();
  manager.ShowMessage("c", Message::Type::Stack);
  RunUntil(engine::Time().time() + 0.2);
  EXPECT_EQ(Message::stack.size(), 2u);
  // Only "c" is newer than "b", so "b" is raised by one offset of 1. The destroyed "a" must not
  // count, which is why the stack holds two entries.
  EXPECT_NEAR(second->transform().position().y, 1, 1e-4f);
}

}  // namespace
