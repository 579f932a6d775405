/*
 * Reads the arena's tuning, prop sets and levels twice over: first as the loaders supply them,
 * where the counts must cover the stages, then as hand-written text with one thing wrong. The
 * second test feeds each faulty text to the matching reader and expects a DataError whose message
 * names both the file and the member at fault. The file name is passed in with the text and need
 * only reappear in the message.
 */
#include "content/arena/ArenaData.h"

#include <gtest/gtest.h>

#include <string>

#include "content/DataError.h"
#include "content/stage/StageScene.h"

namespace {

// Prop sets may outnumber the stages, but levels must match them one for one. That count is
// asserted, so a wrong one ends the test before the first level is indexed.
TEST(ArenaDataTest, TheBuiltInDocumentsRead) {
  EXPECT_GT(content::LoadArenaTuning().propCount, 0);
  EXPECT_GE(content::LoadPropSets().size(), static_cast<size_t>(content::StageSceneCount()));
  for (const auto& set : content::LoadPropSets()) EXPECT_FALSE(set.props.empty()) << set.name;
  ASSERT_EQ(content::LoadLevels().size(), static_cast<size_t>(content::StageSceneCount()));
  EXPECT_FALSE(content::LoadLevels()[0].groups.empty());
}

TEST(ArenaDataTest, AMalformedDocumentIsRefusedNamingTheFileAndTheMember) {
  const std::string arena = R"({"sideWidthOffsets": [0.3, 0.2, 0.3, 0.2], "planeSize": 100,
      "tileSize": 4, "newPropSpawnDistance": 2, "chestSpawnDistance": 50, "navHalfSize": 60,
      "navRecentreDistance": 20, "navCellSize": 0.5, "navAgentRadius": 0.5, "propCount": 10})";
  // The unaltered text has to read first, so that a refusal below can be put down to the member a
  // case adds.
  ASSERT_EQ(content::ReadArenaTuning(arena, "arena/arena.json").propCount, 10);
  // Swaps the closing brace for one more member, so the name stands twice in the object:
  // `"propCount": 10, "propCount": "many"}`. The reader must object to the added value.
  const auto arenaWith = [&](const std::string& member) {
    return arena.substr(0, arena.size() - 1) + ", " + member + "}";
  };
  const struct {
    const char* name;
    std::string text;
    bool props;  // a prop-set document, else an arena one
    // Text the message must contain; for prop sets it is the whole path, with list positions
    // counted from 0.
    const char* member;
  } cases[] = {
      {"a string for a number", arenaWith(R"("propCount": "many")"), false, "propCount"},
      {"three margins", arenaWith(R"("sideWidthOffsets": [1, 2, 3])"), false, "sideWidthOffsets"},
      {"a zero chest distance", arenaWith(R"("chestSpawnDistance": 0)"), false,
       "chestSpawnDistance"},
      {"an unknown prop", R"({"sets": [{"props": [{"kind": "teapot", "minScale": 1,
          "maxScale": 1}]}]})",
       true, "sets[0].props[0].kind"},
      {"a bad colour", R"({"sets": [{"props": [{"kind": "rock", "colors": ["#12"],
          "minScale": 1, "maxScale": 1}]}]})",
       true, "sets[0].props[0].colors[0]"},
      {"a reversed scale", R"({"sets": [{"props": [{"kind": "rock", "minScale": 2,
          "maxScale": 1}]}]})",
       true, "sets[0].props[0].minScale"},
      {"no sets", R"({"sets": []})", true, "sets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* file = c.props ? "arena/props.json" : "arena/arena.json";
    try {
      if (c.props) {
        content::ReadPropSets(c.text, file);
      } else {
        content::ReadArenaTuning(c.text, file);
      }
      ADD_FAILURE() << "accepted";
    } catch (const content::DataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_NE(message.find(c.member), std::string::npos) << message;
    }
  }
  // Text that is not even well-formed JSON must surface as the same DataError.
  EXPECT_THROW(content::ReadLevels("{levels: [", "arena/levels.json"), content::DataError);
}

}  // namespace
