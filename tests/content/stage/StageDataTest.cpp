// The stage scene's designer documents: the built-in ones read whole, and a broken one is one
// error naming the file and the member.
#include "content/DataChecks.h"
#include "content/stage/StageData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/audio/GameSounds.h"
#include "engine/assets/EmbeddedFiles.h"

namespace {

// Feeds JSON text to the content readers and checks both outcomes: the embedded documents yield
// the values the stage relies on, and small broken ones throw a DataError. Each reader takes the
// text and a file name, and the name is used to say where an error lies. The colour parser is
// tested by itself and reports bad text with std::invalid_argument instead. No engine or scene is
// needed, so the tests are independent of each other and of their order.
TEST(StageDataTest, TheBuiltInDocumentsReadWhole) {
  // EXPECT is used because ASSERT returns nothing and so cannot stand in a lambda that returns a
  // value. A missing file is reported by its path and the test goes on.
  const auto text = [](const char* path) {
    const auto found = engine::FindEmbeddedFile(path);
    EXPECT_TRUE(found.has_value()) << path;
    return found.value_or("");
  };
  const content::StagesData stages = content::ReadStages(text("stage/stages.json"), "stages");
  EXPECT_EQ(stages.stages.size(), 10u);
  EXPECT_EQ(stages.Stage(99).name, stages.stages.back().name) << "past the table: the last";

  const content::StageTuning tuning = content::ReadStageTuning(text("stage/stage.json"), "stage");
  EXPECT_GT(tuning.enemyHPMultiplierByLevel.size(), 1u);

  // One slot for each message type, indexed by the enum's value. Several styles may share a type;
  // a slot still false at the end is a type without a style.
  bool typeServed[4] = {};
  for (const auto& style : content::ReadMessageStyles(text("stage/messages.json"), "messages")) {
    typeServed[static_cast<int>(style.type)] = true;
  }
  for (bool served : typeServed) EXPECT_TRUE(served) << "every message type has a style";

  const content::WalletData wallet = content::ReadWallet(text("stage/wallet.json"), "wallet");
  ASSERT_EQ(wallet.currencies.size(), 3u);
  EXPECT_GT(wallet.outBack.Evaluate(0.7f), 1.0f) << "the burst overshoots";
  // Both curves must end on 1 so that what they drive arrives exactly at its target, even after
  // outBack has gone past it.
  EXPECT_FLOAT_EQ(wallet.outBack.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(wallet.inSine.Evaluate(1.0f), 1.0f);

  const auto sounds = content::ReadSounds(text("audio/sounds.json"), "sounds");
  // Only presence is checked, so the document may hold further sounds without a change here.
  for (const char* needed : {"buttonClick", "backgroundMusic1", "backgroundMusic2", "pickup",
                             "growUp", "levelComplete", "wrongDoor"}) {
    bool present = false;
    for (const auto& sound : sounds) present = present || sound.name == needed;
    EXPECT_TRUE(present) << needed;
  }
  EXPECT_FALSE(content::ReadInfos(text("stage/infoPanel.json"), "info").empty());
}

TEST(StageDataTest, ABrokenDocumentIsOneErrorNamingTheFileAndTheMember) {
  using Reader = std::function<void(std::string_view, std::string_view)>;
  // The lambdas drop the result, which lets readers with different return types share one table.
  const Reader stages = [](auto text, auto file) { content::ReadStages(text, file); };
  const Reader styles = [](auto text, auto file) { content::ReadMessageStyles(text, file); };
  const Reader wallet = [](auto text, auto file) { content::ReadWallet(text, file); };
  const Reader sounds = [](auto text, auto file) { content::ReadSounds(text, file); };
  const Reader tuning = [](auto text, auto file) { content::ReadStageTuning(text, file); };
  // Indices in the expected paths count from zero: in the "unknown style" row the first style is
  // valid, so the error must name styles[1]. The "short table" row announces two stages and lists
  // one, so the error names the whole array.
  const struct {
    const char* what;
    Reader read;
    const char* text;
    const char* expected;  // besides the file name
  } cases[] = {
      {"bad colour", stages, R"({"levelCountOfGame": 1, "stages": [{"ground": "green"}]})",
       "stages[0].ground"},
      {"short table", stages, R"({"levelCountOfGame": 2, "stages": [{}]})", "stages"},
      {"wrong type", stages, R"({"levelCountOfGame": "ten", "stages": []})", "levelCountOfGame"},
      {"syntax", stages, "{\"levelCountOfGame\": 1,,}", "line 1"},
      {"unknown style", styles, R"({"styles": [{"type": "Info"}, {"type": "Shout"}]})",
       "styles[1].type"},
      {"unknown holder", styles, R"({"styles": [{"type": "Info", "holder": "sky"}]})",
       "styles[0].holder"},
      {"unknown currency", wallet, R"({"currencies": [{"type": "Gems"}]})", "currencies[0].type"},
      {"unknown picture", wallet, R"({"currencies": [{"type": "Coins", "icon": "Blob"}]})",
       "currencies[0].icon"},
      {"no currency", wallet, R"({"currencies": []})", "currencies"},
      {"unknown clip", sounds, R"({"sounds": [{"name": "x", "clip": "moo"}]})", "sounds[0].clip"},
      {"loud sound", sounds, R"({"sounds": [{"name": "x", "clip": "pickup", "volume": 2}]})",
       "sounds[0].volume"},
      {"zero multiplier", tuning, R"({"enemyHPMultiplierByLevel": [1, 0]})",
       "enemyHPMultiplierByLevel[1]"},
  };
  // Caught by hand because the message matters as well as the type. An exception of another type
  // leaves the loop and fails the test, and the rows after it do not run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.read(c.text, "data/stage/test.json");
      ADD_FAILURE() << "accepted";
    } catch (const content::DataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("data/stage/test.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

// Each channel is two hex digits divided by 255, so 80 is 128 / 255, and six digits give an alpha
// of 1. Exact comparison works because the expected value comes from the same division.
TEST(StageDataTest, ColoursAreHexWithOptionalAlpha) {
  EXPECT_EQ(content::ParseColor("#FF0080"), glm::vec4(1.0f, 0.0f, 128.0f / 255.0f, 1.0f));
  EXPECT_EQ(content::ParseColor("#00000080").a, 128.0f / 255.0f);
  // The rows cover a missing #, five digits, a letter that is not hex, and seven digits, which is
  // neither six nor eight.
  for (const char* bad : {"FF0080", "#FF008", "#GG0000", "#FF00800", ""}) {
    EXPECT_THROW(content::ParseColor(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
