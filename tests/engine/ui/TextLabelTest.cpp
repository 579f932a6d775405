/*
 * Exercises text labels from measuring to drawn vertices. Most tests change a label's public
 * fields and measure again at once, with no frame in between; only those that look at draw lists
 * run a frame first. UTF-8 decoding is checked directly, and the last test builds its own engine
 * so that it can point the font search at folders without fonts.
 */
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

class TextLabelTest : public UiTest {
 protected:
  // Puts a label at the canvas's centre, so its rectangle reaches half of `size` to each side. The
  // font size is fixed at 40 until a test changes it.
  engine::TextLabel& Label(const std::string& text, glm::vec2 size) {
    auto& label = Element("label", {0, 0}, size).sceneObject().AddComponent<engine::TextLabel>();
    label.text = text;
    label.fontSize = 40;
    return label;
  }
};

TEST_F(TextLabelTest, TheFontsAreFoundAndWiderTextMeasuresWider) {
  // Capturing starts before the label exists, so an error logged while its font is loaded is
  // counted too.
  engine::ScopedLogCapture log;
  auto& label = Label("STAGE 1", {2000, 200});
  const glm::vec2 short_ = label.PreferredSize();
  label.text = "STAGE 12";
  const glm::vec2 longer = label.PreferredSize();
  EXPECT_GT(short_.x, 0.0f);
  EXPECT_GT(longer.x, short_.x);
  EXPECT_FLOAT_EQ(longer.y, short_.y);
  label.fontStyle = engine::FontStyle::Bold;
  EXPECT_GT(label.PreferredSize().x, longer.x);
  label.fontSize = 80;
  // The font size doubled from 40 to 80; asking for 1.9 times the height leaves room for rounding
  // in the font's metrics.
  EXPECT_GT(label.PreferredSize().y, longer.y * 1.9f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(TextLabelTest, WordWrapBreaksAtSpacesAndNewlinesAlwaysBreak) {
  auto& label = Label("the quick brown fox jumps over the lazy dog", {300, 1000});
  const engine::TextMeasure wrapped = label.Measure();
  EXPECT_GT(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.size.x, 300.0f);
  label.wordWrap = false;
  const engine::TextMeasure single = label.Measure();
  EXPECT_EQ(single.lineCount, 1);
  EXPECT_GT(single.size.x, 300.0f);
  EXPECT_LT(single.size.y, wrapped.size.y);
  label.text = "a\nb\n\nc";
  // The lines are "a", "b", an empty one and "c": the blank line counts, and newlines break even
  // with wrapping off.
  EXPECT_EQ(label.Measure().lineCount, 4);
  // A word wider than the line is broken between characters rather than lost.
  label.wordWrap = true;
  label.text = "WWWWWWWWWWWWWWWWWWWW";
  const engine::TextMeasure broken = label.Measure();
  EXPECT_GT(broken.lineCount, 1);
  EXPECT_LE(broken.size.x, 300.0f);
}

TEST_F(TextLabelTest, AlignmentPlacesTheTextInItsRectangle) {
  auto& label = Label("Go", {600, 300});
  struct Case {
    engine::TextAlignment alignment;
    float left, right, bottom, top;  // how the glyphs' extent may touch the rectangle's edges
  };
  // Returns the bounds of everything drawn with the given alignment. The frame must run before the
  // draw list is read, since that is what applies the new alignment.
  auto extent = [this, &label](engine::TextAlignment alignment) {
    label.alignment = alignment;
    Frames();
    const auto& vertices = engine::UserInterface().drawLists().at(0).vertices;
    // The box starts from a real vertex; starting from zero would stretch it to the screen's
    // origin.
    engine::UiRect box{vertices.at(0).position, vertices.at(0).position};
    for (const auto& v : vertices) {
      box.min = glm::min(box.min, v.position);
      box.max = glm::max(box.max, v.position);
    }
    return box;
  };
  const engine::UiRect topLeft = extent(engine::TextAlignment::TopLeft);
  const engine::UiRect bottomRight = extent(engine::TextAlignment::BottomRight);
  const engine::UiRect centre = extent(engine::TextAlignment::Center);
  // The 600 x 300 rectangle covers pixels (120, 405) to (420, 555). Top alignment is compared with
  // the larger y, as y grows upwards here.
  const glm::vec2 low = Pixel({-300, -150});
  const glm::vec2 high = Pixel({300, 150});
  EXPECT_NEAR(topLeft.min.x, low.x, 3.0f);
  EXPECT_NEAR(topLeft.max.y, high.y, 6.0f);
  EXPECT_NEAR(bottomRight.max.x, high.x, 3.0f);
  EXPECT_NEAR(bottomRight.min.y, low.y, 6.0f);
  EXPECT_NEAR(centre.center().x, Pixel({0, 0}).x, 3.0f);
  EXPECT_NEAR(centre.center().y, Pixel({0, 0}).y, 6.0f);
}

TEST_F(TextLabelTest, AutoSizeFindsTheLargestSizeThatFits) {
  auto& label = Label("COMPLETE", {400, 400});
  label.autoSize = true;
  label.fontSizeMin = 10;
  label.fontSizeMax = 200;
  const engine::TextMeasure fitted = label.Measure();
  // A result strictly between the limits shows that the fit was decided by the rectangle and not
  // by either limit.
  EXPECT_GT(fitted.fontSize, 10.0f);
  EXPECT_LT(fitted.fontSize, 200.0f);
  EXPECT_LE(fitted.size.x, 400.0f);
  EXPECT_EQ(fitted.lineCount, 1);
  // A little larger and the word no longer fits on one line.
  label.autoSize = false;
  // Wrapping is still on, so a word that is too wide breaks into a second line. This pins the
  // fitted size to within 5% of the largest that fits.
  label.fontSize = fitted.fontSize * 1.05f;
  EXPECT_EQ(label.Measure().lineCount, 2);
}

TEST_F(TextLabelTest, UnreadableBytesShowAsReplacementCharacters) {
  EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
  // A three-byte sequence cut short after two bytes gives one replacement for each byte, not one
  // for the whole.
  EXPECT_EQ(engine::DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
  // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
  // the \xFF escape.
  EXPECT_EQ(engine::DecodeUtf8("\xFF"
                               "b"),
            U"\uFFFDb");
  EXPECT_EQ(engine::DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

TEST(FontLibraryTest, AMissingFontIsReportedOnceNamingEveryPlaceSearched) {
  engine::Engine engine;
  engine::UiResources& resources = engine::UserInterface().resources();
  const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "no-fonts-here";
  resources.fonts().SetSearchFolders({nowhere, nowhere / "either"});
  engine::ScopedLogCapture log;
  EXPECT_EQ(resources.fonts().Get(engine::FontStyle::Regular), nullptr);
  // Asking a second time must return null again without logging a second error.
  EXPECT_EQ(resources.fonts().Get(engine::FontStyle::Regular), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Text().find((nowhere / "DejaVuSans.ttf").string()), std::string::npos);
  EXPECT_NE(log.Text().find((nowhere / "either" / "DejaVuSans.ttf").string()), std::string::npos);

  // Without a font, text still measures (roughly) and draws nothing.
  auto& canvas = engine::CreateObject("Canvas").AddComponent<engine::Canvas>();
  auto& rect = engine::CreateUiElement("label", &canvas.transform());
  auto& label = rect.sceneObject().AddComponent<engine::TextLabel>();
  label.text = "abc";
  EXPECT_GT(label.PreferredSize().x, 0.0f);
  engine.RunFrame(1.0 / 60);
  // at(0) throws if there is no list, so the canvas must still produce one, only without vertices.
  EXPECT_TRUE(engine::UserInterface().drawLists().at(0).vertices.empty());
}

}  // namespace
}  // namespace UiTest
