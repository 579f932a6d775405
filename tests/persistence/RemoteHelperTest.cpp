/*
 * These tests pin what RemoteHelper answers for enemy groups, bosses and upgrades, both from its
 * built-in documents and from text handed in to replace them. Expected values are written out here
 * as tables and formulas, so a change to the tuning data needs a matching change in this code.
 * Lookups are compared with those tables first; later tests call SetDocumentText and then a
 * getter, because some bad input is refused when it is set and some surfaces only when it is
 * looked up. The fixture gives each test its own helper, so a replaced document lasts for one
 * test.
 */
#include "persistence/RemoteHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"

namespace {

using EnemyGroupers::BossData;
using EnemyGroupers::EnemyGroupData;
using EnemyGroupers::SpawnSides;
using engine::json::Json;
using Document = RemoteHelper::Document;

// The twelve groups every stage shares; only enemyIndex moves up by (stage - 1).
struct GroupRow {
  // Index used at stage 1. ExpectedGroup adds stage - 1 to it, so a base of 2 becomes 11 at stage
  // 10.
  int32_t baseEnemyIndex;
  int32_t enemyCount;
  float spawnDuration;
  float firstSpawnDelay;
  float enemyHP;
  float enemyDamage;
  float enemySpeed;
  // Kept in document order, because vectors compare element by element: {top, right} does not
  // equal {right, top}.
  std::vector<SpawnSides> spawnSides;
};

// Hands out a reference to a function-local static, so the rows are built on the first call and
// the reference stays valid for later ones.
const std::vector<GroupRow>& GroupTable() {
  using enum SpawnSides;
  // Row order is the order of the groups within a stage; EveryStageHoldsTheTwelveTabledGroups
  // compares by position, so rows cannot be regrouped or sorted.
  static const std::vector<GroupRow> rows = {
      {0, 100, 30, 0, 0.25f, 1, 4, {top, right}},
      {0, 100, 30, 30, 0.25f, 1, 4, {bottom, right}},
      {1, 150, 20, 60, 0.5f, 2, 4.5f, {left}},
      {0, 200, 60, 120, 0.25f, 1, 4, {bottom}},
      {0, 200, 60, 130, 0.25f, 1, 4, {right}},
      {2, 150, 30, 180, 0.75f, 2, 4.5f, {top, right, left, bottom}},
      {0, 250, 30, 180, 0.25f, 1, 4, {right}},
      {1, 300, 50, 210, 0.5f, 2, 4.5f, {bottom}},
      {1, 300, 50, 260, 0.5f, 2, 4.5f, {left}},
      {0, 300, 50, 310, 0.25f, 1, 4, {right, bottom}},
      {2, 300, 50, 310, 0.75f, 2, 4.5f, {left, top}},
      {1, 300, 50, 360, 0.5f, 2, 4.5f, {right, top}},
  };
  return rows;
}

// Builds the full record for one stage: the row supplies what differs between groups, and the
// literals below supply the scale and reward values that are the same for each group at each
// stage.
EnemyGroupData ExpectedGroup(const GroupRow& row, int32_t stage) {
  EnemyGroupData group;
  group.enemyIndex = row.baseEnemyIndex + stage - 1;
  group.enemyCount = row.enemyCount;
  group.spawnDuration = row.spawnDuration;
  group.firstSpawnDelay = row.firstSpawnDelay;
  group.enemyHP = row.enemyHP;
  group.enemyScale = 1;
  group.enemyDamage = row.enemyDamage;
  group.enemyRewardUpperBound = 3;
  group.enemyRewardLowerBound = 8;
  group.enemyRewardPossibility = 0.9f;
  group.enemySpeed = row.enemySpeed;
  group.spawnSides = row.spawnSides;
  return group;
}

// Reduces the groups to their indexes in the order given, so one failed comparison prints the
// whole sequence.
std::vector<int32_t> EnemyIndexes(const std::vector<EnemyGroupData>& groups) {
  std::vector<int32_t> indexes;
  for (const EnemyGroupData& group : groups) indexes.push_back(group.enemyIndex);
  return indexes;
}

// Lists names in the object's own iteration order, so comparing the result pins member order as
// well as spelling. With names sorted as text, "10" would come right after "1" and the stage key
// check below would fail.
std::vector<std::string> MemberNames(const Json& object) {
  std::vector<std::string> names;
  for (const auto& item : object.items()) names.push_back(item.key());
  return names;
}

// GoogleTest builds a new fixture object for each test, so no test sees a document that another
// one replaced. The log capture is declared before the helper and therefore starts before the
// helper is built and ends after it is destroyed.
class RemoteHelperTest : public testing::Test {
 protected:
  engine::ScopedLogCapture log;
  RemoteHelper helper;
};

TEST_F(RemoteHelperTest, FirstStageGroupsHaveTheTabledEnemyIndexes) {
  EXPECT_EQ(EnemyIndexes(helper.GetEnemyGroupData(1)),
            (std::vector<int32_t>{0, 0, 1, 0, 0, 2, 0, 1, 1, 0, 2, 1}));
  // Stage 10 is the stage 1 list with 9 added to each entry: 0 becomes 9, 1 becomes 10 and 2
  // becomes 11.
  EXPECT_EQ(EnemyIndexes(helper.GetEnemyGroupData(10)),
            (std::vector<int32_t>{9, 9, 10, 9, 9, 11, 9, 10, 10, 9, 11, 10}));
}

TEST_F(RemoteHelperTest, EveryStageHoldsTheTwelveTabledGroups) {
  for (int32_t stage = 1; stage <= 10; ++stage) {
    SCOPED_TRACE(stage);
    const std::vector<EnemyGroupData> groups = helper.GetEnemyGroupData(stage);
    // Fatal on purpose: the loop below indexes GroupTable() by the size of groups, so a longer
    // result would read past the table.
    ASSERT_EQ(groups.size(), GroupTable().size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // Traces count from 1, so a failure that reports stage 4 and 6 means groups[5] of stage 4.
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(groups[i], ExpectedGroup(GroupTable()[i], stage));
    }
  }
}

// The fallback key is the member count minus one. The built-in document has ten members, keys "1"
// to "10", so an unknown level lands on "9" and not on the last stage. The list covers both sides
// of the range, a negative level included.
TEST_F(RemoteHelperTest, StagesWithoutTheirOwnKeyFallBackToKeyNine) {
  const std::vector<EnemyGroupData> stageNine = helper.GetEnemyGroupData(9);
  for (int32_t level : {0, 11, 12, -1, 1000}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(helper.GetEnemyGroupData(level), stageNine);
  }
}

TEST_F(RemoteHelperTest, BossEntriesFollowTheTableAndFormulas) {
  // Holds just the values that follow no formula; the rest of a boss is either computed from its
  // key or the same for all twenty.
  struct BossRow {
    int32_t bossIndex;
    float areaAttackCount;
    int32_t areaAttackAimToPlayer;
    int32_t chargeAimToPlayer;
    int32_t chargeCount;
  };
  // Indexed by document key, so the position of a row is the stage it belongs to, and there must
  // be one row for each key from 0 to 19.
  const BossRow rows[] = {
      {0, 3, 1, 0, 2}, {1, 2, 0, 1, 4}, {2, 2, 1, 1, 4}, {3, 4, 0, 1, 4}, {4, 2, 1, 1, 3},
      {5, 4, 1, 1, 2}, {6, 4, 0, 1, 4}, {7, 2, 1, 1, 4}, {1, 2, 0, 0, 3}, {3, 3, 0, 1, 2},
      {4, 3, 0, 1, 4}, {5, 2, 0, 0, 3}, {6, 2, 0, 1, 2}, {7, 2, 0, 1, 4}, {1, 2, 0, 0, 4},
      {3, 2, 0, 1, 4}, {4, 2, 0, 1, 4}, {5, 4, 1, 1, 4}, {6, 3, 0, 1, 3}, {7, 2, 0, 0, 2},
  };
  for (int32_t key = 0; key < 20; ++key) {
    SCOPED_TRACE(key);
    const BossRow& row = rows[key];
    BossData expected;
    expected.bossIndex = row.bossIndex;
    // Stage 1's boss is tuned on its own: tougher and harder hitting than the series.
    const bool first = key == 0;
    // Key 1 gives 500 and key 19 gives 300 + 200 * 19 = 4100, the figure the next test checks
    // directly. At key 0 the formula would give 300, hence the separate value.
    expected.bossHP = first ? 2600.0f : 300.0f + 200.0f * key;
    expected.mevementSpeed = 4;
    expected.startTime = 300;
    // Key 19 gives 1 + 0.5 * 19 = 10.5. Steps of one half are exact in a float, so no tolerance is
    // needed for them.
    expected.areaAttackDamage = first ? 18.0f : 1.0f + 0.5f * key;
    expected.areaAttackParticleSpeed = 1;
    expected.areaAttackDelayBetweenAttacks = 0.5f;
    expected.areaAttackCount = row.areaAttackCount;
    expected.areaAttackAimToPlayer = row.areaAttackAimToPlayer;
    expected.chargeAttackDamage = first ? 40.0f : 2.5f + key;
    expected.chargeRadius = 1;
    expected.chargeDelay = 1;
    expected.chargeChargeDelay = 1;
    expected.chargeSpeed = 3;
    expected.chargeDamageImpulseDelay = 0.1f;
    expected.chargeAimToPlayer = row.chargeAimToPlayer;
    expected.chargeCount = row.chargeCount;
    expected.touchDamage = first ? 20.0f : key + 1.0f;
    // The document has no areaAttackDelay or areaAttackDamageDuration: both stay 0.
    EXPECT_EQ(helper.GetBossData(key), expected);
  }
}

// Boss keys start at 0, unlike the group keys, which start at 1. With twenty members the fallback
// key is "19", so here the count minus one really is the last stage.
TEST_F(RemoteHelperTest, BossLookupOfTheFirstAndPastTheLastStage) {
  const BossData first = helper.GetBossData(0);
  EXPECT_EQ(first.bossHP, 2600);
  EXPECT_EQ(first.chargeCount, 2);
  EXPECT_EQ(first.touchDamage, 20);

  for (int32_t level : {20, 25, -1}) {
    SCOPED_TRACE(level);
    const BossData last = helper.GetBossData(level);
    EXPECT_EQ(last.bossHP, 4100);
    EXPECT_EQ(last, helper.GetBossData(19));
  }
}

// A name that is not in the document is no error: the getter returns a default unit. This differs
// from the stage lookups, which throw when neither the key nor the fallback exists.
TEST_F(RemoteHelperTest, IncrementalUnitsByName) {
  struct UnitCase {
    const char* name;
    RemoteHelper::IncrementalUnit expected;
  };
  const UnitCase cases[] = {
      {"Damage", {100, 1, 10, 1, 1.5f}},
      {"HP", {100, 10, 10, 10, 1.5f}},
      {"Income", {100, 1, 10, 1, 1.5f}},
      {"Speed", {}},
      {"hp", {}},  // upgrade names are looked up exactly
      {"", {}},
  };
  for (const UnitCase& unit : cases) {
    SCOPED_TRACE(unit.name);
    EXPECT_EQ(helper.GetIncrementalUnit(unit.name), unit.expected);
  }
}

TEST_F(RemoteHelperTest, StartExperienceIsTwentyFive) {
  EXPECT_EQ(helper.GetStartXPAmount(), 25);
}

// The getters must return the embedded text unchanged, not a parsed and rewritten copy. The
// parsing further down then pins which keys and members that text holds and in what order.
TEST_F(RemoteHelperTest, BuiltInDocumentsKeepTheirWrittenForm) {
  EXPECT_EQ(helper.GetEnemyGroupDataRemote(), engine::FindEmbeddedFile("tuning/enemyGroups.json"));
  EXPECT_EQ(helper.GetBossDataRemote(), engine::FindEmbeddedFile("tuning/bosses.json"));
  EXPECT_EQ(helper.GetIncrementalUnitString(),
            engine::FindEmbeddedFile("tuning/incrementalUnits.json"));

  const Json groups = Json::parse(helper.GetEnemyGroupDataRemote());
  EXPECT_EQ(MemberNames(groups),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  // Index 5 is the sixth group of stage 4, the row in GroupTable() that spawns from all four
  // sides.
  EXPECT_EQ(MemberNames(groups["4"][5]),
            (std::vector<std::string>{"enemyIndex", "enemyCount", "spawnDuration",
                                      "firstSpawnDelay", "enemyHP", "enemyScale", "enemyDamage",
                                      "enemyRewardUpperBound", "enemyRewardLowerBound",
                                      "enemyRewardPossibility", "enemySpeed", "spawnSides"}));
  EXPECT_EQ(groups["4"][5]["spawnSides"], Json::parse(R"(["top","right","left","bottom"])"));

  const Json bosses = Json::parse(helper.GetBossDataRemote());
  ASSERT_EQ(bosses.size(), 20u);
  EXPECT_EQ(MemberNames(bosses["7"]), (std::vector<std::string>{"bossIndex",
                                                                "bossHP",
                                                                "mevementSpeed",
                                                                "startTime",
                                                                "areaAttackDamage",
                                                                "areaAttackParticleSpeed",
                                                                "areaAttackDuration",
                                                                "areaAttackDelayBetweenAttacks",
                                                                "areaAttackDamageImpulseDelay",
                                                                "areaAttackCount",
                                                                "areaAttackAimToPlayer",
                                                                "chargeAttackDamage",
                                                                "chargeRadius",
                                                                "chargeDelay",
                                                                "chargeChargeDelay",
                                                                "chargeSpeed",
                                                                "chargeDamageImpulseDelay",
                                                                "chargeAimToPlayer",
                                                                "chargeCount",
                                                                "touchDamage"}));

  // Strict JSON rejects the incremental document: its entries' names are bare.
  EXPECT_FALSE(Json::accept(helper.GetIncrementalUnitString()));
  // The tolerant parser accepts the bare names that the strict one has just refused, so the same
  // text can be checked for its members.
  const Json units = engine::json::ParseTolerant(helper.GetIncrementalUnitString(), "units");
  EXPECT_EQ(MemberNames(units), (std::vector<std::string>{"Damage", "HP", "Income"}));
  EXPECT_EQ(MemberNames(units["HP"]),
            (std::vector<std::string>{"maxLevel", "offset", "price", "effectAmplitude",
                                      "priceMultiplier"}));
}

// Starts from a built-in boss and alters it, so the replacement is a complete record and just the
// edited members can explain a changed result.
TEST_F(RemoteHelperTest, ReplacedDocumentIsUsedUntilReset) {
  Json boss = engine::json::FromRecord(helper.GetBossData(0));
  // The usual spelling has to go first; otherwise the object would hold both spellings and reading
  // 42 would not prove that "bosshp" was matched.
  boss.erase("bossHP");
  boss["bosshp"] = 42;  // member names match without regard to case
  boss["chargeCount"] = 7;
  // Serialised once and kept, because GetBossDataRemote must later return exactly this text. The
  // document has the single key "0".
  const std::string text = Json{{"0", boss}}.dump();
  helper.SetDocumentText(Document::Bosses, text, "/tmp/tuning/bosses.json");
  EXPECT_NE(log.Text().find("bosses.json replaced by /tmp/tuning/bosses.json"), std::string::npos);
  EXPECT_EQ(helper.GetBossData(0).bossHP, 42);
  EXPECT_EQ(helper.GetBossData(5).chargeCount, 7);  // one member: the fallback is key "0"
  EXPECT_EQ(helper.GetBossDataRemote(), text);

  // Resetting drops the replacement and the built-in boss is back, with 2600 instead of 42.
  helper.ResetDocuments();
  EXPECT_EQ(helper.GetBossData(0).bossHP, 2600);
}

TEST_F(RemoteHelperTest, MalformedReplacementNamesTheFileAndKeepsTheCurrentText) {
  try {
    helper.SetDocumentText(Document::IncrementalUnits, "{\n  \"HP\": { maxLevel 3 }\n}",
                           "mods/incrementalUnits.json");
    FAIL() << "accepted a malformed document";
  } catch (const engine::json::ParseError& error) {
    EXPECT_EQ(error.sourceName(), "mods/incrementalUnits.json");
    EXPECT_EQ(error.line(), 2u);
    EXPECT_EQ(error.column(), 20u);
  }
  // The refused text must not have displaced anything: "HP" still gives its built-in offset of 10.
  EXPECT_EQ(helper.GetIncrementalUnit("HP").offset, 10);

  // An array is well-formed JSON but not an object of stages, so it is refused while being set,
  // with ConversionError instead of ParseError, and the twelve groups of stage 1 remain.
  EXPECT_THROW(helper.SetDocumentText(Document::EnemyGroups, "[]"), engine::json::ConversionError);
  EXPECT_EQ(helper.GetEnemyGroupData(1).size(), 12u);
}

TEST_F(RemoteHelperTest, StageLookupFailsClearlyWhenNothingCanBeFound) {
  // An empty object is accepted here; the failure comes at the lookup, which finds neither key "0"
  // nor a fallback.
  helper.SetDocumentText(Document::Bosses, "{}");
  try {
    helper.GetBossData(0);
    FAIL() << "found a boss in an empty document";
  } catch (const RemoteHelper::LookupError& error) {
    EXPECT_NE(std::string(error.what()).find("bosses.json"), std::string::npos) << error.what();
  }

  // Two members but no key "1" to fall back on.
  helper.SetDocumentText(Document::EnemyGroups, R"({ "first": [], "second": [] })");
  // Key "3" is absent, and two members make "1" the fallback, which is absent too.
  EXPECT_THROW(helper.GetEnemyGroupData(3), RemoteHelper::LookupError);
}

// SetDocumentText accepts this text, since its syntax is fine for the tolerant parser; values are
// converted when a getter asks for them. The message gives the path to the fault: the empty first
// group converts without error, so the path names the second group, [1], and its second side, [1].
TEST_F(RemoteHelperTest, BadDataNamesTheDocumentAndTheMember) {
  helper.SetDocumentText(Document::EnemyGroups,
                         R"({ "1": [ {}, { enemyCount: 5, spawnSides: ["left", "up"] } ] })",
                         "groups.json");
  try {
    helper.GetEnemyGroupData(1);
    FAIL() << "converted bad data";
  } catch (const engine::json::ConversionError& error) {
    EXPECT_EQ(std::string(error.what()),
              "groups.json: \"1\"[1].spawnSides[1]: unknown SpawnSides name \"up\"");
  }

  helper.SetDocumentText(Document::IncrementalUnits, R"({ "HP": { maxLevel: "many" } })");
  // The wrong type is found here and not when the text was set: "many" cannot become the number
  // maxLevel needs.
  EXPECT_THROW(helper.GetIncrementalUnit("HP"), engine::json::ConversionError);
}

// Compares addresses, so two equal but separate helpers would fail.
TEST(RemoteHelper, GetInstanceAlwaysGivesTheSameHelper) {
  EXPECT_EQ(&RemoteHelper::GetInstance(), &RemoteHelper::GetInstance());
}

}  // namespace
