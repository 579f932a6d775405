/*
 * Checks the store through its own calls and then from outside, by reopening the file, by reading
 * it over a second SQLite connection or by comparing raw bytes. A damage test first puts save.db
 * into a chosen state, then opens a store on it and looks at the values, the log text and the
 * copies left in the folder. Log captures start before the step that may log. Where a test reopens
 * a file, the first store sits in an inner scope, because its destructor has to commit the queue
 * before the second open.
 */
#include "engine/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/StoreBatch.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::TempFolder;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Binary mode keeps each byte as stored, so copies can be compared exactly. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed before the
// function returns and a store can open the file at once.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void MakeDatabase(const fs::path& file, const char* sql) {
  SqliteDatabase db = SqliteDatabase::Open(file);
  db.Execute(sql);
}

// Leaves out the "-wal" and "-shm" companions, so one set-aside database counts once however many
// side files moved with it. Directory order is unspecified, hence the sort.
std::vector<fs::path> SetAsideCopies(const fs::path& folder) {
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      copies.push_back(entry.path());
    }
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

// One way to get a store. The name becomes the test's suffix, and the in-memory maker ignores the
// folder it is handed.
struct StoreMaker {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> open;
};

// Runs the same expectations against both makers, so the in-memory store and the file store cannot
// drift apart in what callers see.
class EveryStoreKind : public ::testing::TestWithParam<StoreMaker> {
 protected:
  // Must stay declared before the store: members are built in this order and destroyed in reverse,
  // so the folder exists when the store opens and outlives its closing.
  TempFolder folder;
  std::unique_ptr<KeyValueStore> store = GetParam().open(folder);
};

TEST_P(EveryStoreKind, AFreshStoreAnswersEveryReadWithTheDefault) {
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetInt("missing", -7), -7);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
}

// Reads never convert between kinds: an int 42 read as a float gives the caller's default of -1,
// not 42.0.
TEST_P(EveryStoreKind, AKeyHoldsOneKindAndReadsOfAnotherKindGiveTheDefault) {
  store->SetInt("i", 42);
  store->SetFloat("f", 0.1f);
  store->SetString("s", "text");

  EXPECT_EQ(store->GetInt("i", -1), 42);
  EXPECT_EQ(store->GetFloat("i", -1), -1);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetFloat("f", -1), 0.1f);
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetString("s", "d"), "text");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1), -1);

  // A set with another kind replaces both the value and the kind, so the old 42 must no longer be
  // readable as an int.
  store->SetString("i", "now text");
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i"), "now text");

  store->DeleteKey("f");
  // Deleting an absent key has to be harmless and leave the other keys alone.
  store->DeleteKey("never set");
  EXPECT_FALSE(store->HasKey("f"));
  EXPECT_EQ(store->GetFloat("f", 3), 3);
  EXPECT_TRUE(store->HasKey("s"));
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, EveryStoreKind,
    ::testing::Values(
        StoreMaker{"InMemory", [](const TempFolder&) { return KeyValueStore::InMemory(); }},
        StoreMaker{"File", [](const TempFolder& folder) { return OpenSaveStore(folder.Path()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreFile, KeepsEveryValueExactlyAcrossARestart) {
  TempFolder folder;
  const fs::path file = folder / "save.db";
  // The explicit length 3 matters: built from the pointer alone, the string would stop at the zero
  // byte and hold just "a".
  const std::string nulInside("a\0b", 3);
  const std::string hostileKey = "x'); DROP TABLE entries; --";
  {
    auto store = KeyValueStore::OpenFile(file);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("min", std::numeric_limits<int32_t>::min());
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetFloat("fraction", 0.1f);
    // The smallest positive float turns into 0 if a step on the way rounds or flushes it, so it
    // shows whether the full range survives.
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("infinite", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a real as NULL, so this value cannot simply make the trip the
    // way other floats do.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("empty", "");
    store->SetString("unicode", "Fäust \xF0\x9F\xA5\x8A");
    store->SetString("nul", nulInside);
    store->SetString(hostileKey, "bound, never spliced");
    store->SetInt("overwritten", 1);
    store->SetString("overwritten", "last");
    store->SetInt("deleted", 5);
    store->DeleteKey("deleted");
  }  // no Flush: closing must commit the queue

  ScopedLogCapture capture;
  auto store = KeyValueStore::OpenFile(file);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->FilePath(), file);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetFloat("fraction"), 0.1f);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetFloat("infinite"), -std::numeric_limits<float>::infinity());
  // NaN never compares equal, not even to itself, so isnan is needed. The default of 0 makes a
  // lost value fail the check.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0)));
  EXPECT_TRUE(store->HasKey("empty"));
  // The default differs from the stored value, which tells a saved empty string from a missing
  // key.
  EXPECT_EQ(store->GetString("empty", "absent"), "");
  EXPECT_EQ(store->GetString("unicode"), "Fäust \xF0\x9F\xA5\x8A");
  EXPECT_EQ(store->GetString("nul"), nulInside);
  EXPECT_EQ(store->GetString(hostileKey), "bound, never spliced");
  EXPECT_EQ(store->GetString("overwritten"), "last");
  EXPECT_EQ(store->GetInt("overwritten", -1), -1);
  EXPECT_FALSE(store->HasKey("deleted"));
  EXPECT_EQ(capture.Text(), "");
}

// A second connection sees committed rows only, so the totals prove that Flush waited for the
// queue instead of just starting the work.
TEST(KeyValueStoreFile, FlushCommitsEveryQueuedSetForOtherReadersOfTheFile) {
  TempFolder folder;
  const fs::path file = folder / "save.db";
  auto store = KeyValueStore::OpenFile(file);
  constexpr int kCount = 300;
  for (int i = 0; i < kCount; ++i) store->SetInt(std::to_string(i), i);
  store->Flush();

  SqliteDatabase reader = SqliteDatabase::Open(file);
  SqliteStatement totals(reader, "SELECT count(*), sum(value) FROM entries");
  ASSERT_EQ(totals.Step(), SQLITE_ROW);
  EXPECT_EQ(totals.ColumnInt(0), kCount);
  // The values 0 to 299 add up to 300 * 299 / 2 = 44850, so a lost or altered value shows even
  // when the row count is right.
  EXPECT_EQ(totals.ColumnInt(1), kCount * (kCount - 1) / 2);
  EXPECT_EQ(store->WriterStats().committed, static_cast<uint64_t>(kCount));
}

// What another reader of the file sees: the committed value of `key`, or nothing.
std::optional<int64_t> CommittedInt(const fs::path& file, const char* key) {
  // Opens a new connection for each call, so no earlier read transaction can pin an old snapshot.
  SqliteDatabase db = SqliteDatabase::Open(file);
  SqliteStatement find(db, "SELECT value FROM entries WHERE key = ?1");
  find.BindText(1, key);
  if (find.Step() != SQLITE_ROW) return std::nullopt;
  return find.ColumnInt(0);
}

TEST(StoreBatch, GroupsNestedSetsAndDeletesIntoOneCommitTheFileGetsWhole) {
  TempFolder folder;
  const fs::path file = folder / "save.db";
  auto store = KeyValueStore::OpenFile(file);
  // Committed before the batch starts, so the file holds a row whose deletion can be seen to wait
  // for the outer batch.
  store->SetInt("gone", 1);
  store->Flush();
  {
    StoreBatch outer(*store);
    store->SetInt("a", 1);
    {
      StoreBatch inner(*store);
      store->SetInt("b", 2);
      store->DeleteKey("gone");
    }
    store->SetInt("a", 3);
    // A flush inside an open batch must return without committing part of it. The checks below
    // find the new values in the store while the file still has the old state.
    store->Flush();
    EXPECT_EQ(store->GetInt("a"), 3);  // reads see the batch at once
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(CommittedInt(file, "a"), std::nullopt) << "an inner batch must not commit";
    EXPECT_EQ(CommittedInt(file, "b"), std::nullopt);
    EXPECT_EQ(CommittedInt(file, "gone"), 1);
  }
  // The outer batch has ended, so this flush waits for the single commit. The file then shows 3
  // for "a", the later of its two sets.
  store->Flush();
  EXPECT_EQ(CommittedInt(file, "a"), 3);
  EXPECT_EQ(CommittedInt(file, "b"), 2);
  EXPECT_EQ(CommittedInt(file, "gone"), std::nullopt);

  auto memory = KeyValueStore::InMemory();
  {
    StoreBatch batch(*memory);
    memory->SetInt("a", 4);
  }
  EXPECT_EQ(memory->GetInt("a"), 4);
}

// A way to spoil a save. It runs before the store under test opens the file.
struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

// Has to match the table the store accepts as its own, or the mistyped-value test would see the
// whole file rejected instead of single rows.
const char* const kEntriesTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID;";

// A real store file with one of its pages overwritten, as a bad sector or a stray write would.
void OverwriteAPageOfARealStore(const fs::path& file) {
  {
    auto store = KeyValueStore::OpenFile(file);
    // 400 values of 90 characters are 36000 bytes of text, well over the 16384 bytes the size
    // check below asks for.
    for (int i = 0; i < 400; ++i) store->SetString(std::to_string(i), std::string(90, 'v'));
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 4u * 4096u);
  // Overwrites bytes 8192 to 12287 and leaves the start of the file intact, so the header still
  // looks like a real database and the damage lies deeper in.
  std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xA5');
  WriteBytes(file, bytes);
}

class ADamagedSaveFile : public ::testing::TestWithParam<Damage> {
 protected:
  TempFolder folder;
  fs::path file = folder / "save.db";
};

TEST_P(ADamagedSaveFile, IsSetAsideWithOneMessageNamingBothFilesAndAFreshStoreStarts) {
  GetParam().make(file);
  // Taken before the store opens the file, so the copy can be shown to be byte for byte what the
  // player had.
  const std::string original = ReadBytes(file);
  {
    ScopedLogCapture capture;
    auto store = OpenSaveStore(folder.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 12);

    const std::vector<fs::path> copies = SetAsideCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    // The pattern must match the whole file name, so an extra suffix on the copy fails here.
    EXPECT_THAT(copies[0].filename().string(),
                MatchesRegex("save\\.db\\.damaged-[0-9]{8}-[0-9]{6}"));
    EXPECT_EQ(ReadBytes(copies[0]), original);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    // One newline means one line of log in all, at whatever level.
    EXPECT_EQ(std::count(capture.Text().begin(), capture.Text().end(), '\n'), 1);
    EXPECT_THAT(capture.Text(), HasSubstr("'" + file.string() + "'"));
    EXPECT_THAT(capture.Text(), HasSubstr("'" + copies[0].string() + "'"));
  }
  // The fresh store must be a sound file itself: its value survives a restart and the warning does
  // not come back.
  ScopedLogCapture reopening;
  auto store = OpenSaveStore(folder.Path());
  EXPECT_EQ(store->GetInt("coins"), 12);
  EXPECT_EQ(reopening.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, ADamagedSaveFile,
    ::testing::Values(Damage{"GarbageBytes",
                             [](const fs::path& file) {
                               std::string garbage;
                               // 300 times 15 characters make 4500 bytes, while the next case has
                               // only 5, fewer than SQLite's 100-byte header.
                               for (int i = 0; i < 300; ++i) garbage += "not a database ";
                               WriteBytes(file, garbage);
                             }},
                      Damage{"ShortGarbage",
                             [](const fs::path& file) { WriteBytes(file, "hello"); }},
                      Damage{"OverwrittenPage", OverwriteAPageOfARealStore},
                      Damage{"WrongColumns",
                             [](const fs::path& file) {
                               // A valid database with the right table name but the wrong columns,
                               // so a check of the name alone would let it through.
                               MakeDatabase(file,
                                            "CREATE TABLE entries(key TEXT PRIMARY KEY, val)");
                             }},
                      Damage{"AnotherProgramsTable",
                             [](const fs::path& file) {
                               // Also a valid database, but without the store's table. It must be
                               // set aside untouched, not have a table added to it.
                               MakeDatabase(file, "CREATE TABLE scores(name TEXT, points INTEGER)");
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// One mistyped value costs the player that value, never the rest of the save.
TEST(KeyValueStoreFile, ValuesThatDoNotMatchTheirKindAreSetAsideByNameAndTheRestIsKept) {
  TempFolder folder;
  const fs::path file = folder / "save.db";
  // Three rows are bad: "gold" has text under the int kind 0, "gem" has kind 7, and 99999999999 is
  // above the int32 maximum of 2147483647. The value column declares no type, so SQLite keeps each
  // value as given.
  MakeDatabase(file, (std::string(kEntriesTable) +
                      "INSERT INTO entries VALUES('gold', 0, 'lots'), ('gem', 7, 1), "
                      "('big', 0, 99999999999), ('coins', 0, 12), ('name', 2, 'ann'), "
                      "('speed', 1, 2.5)")
                         .c_str());
  const std::string original = ReadBytes(file);
  {
    ScopedLogCapture capture;
    auto store = OpenSaveStore(folder.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("coins"), 12);
    EXPECT_EQ(store->GetString("name"), "ann");
    EXPECT_EQ(store->GetFloat("speed"), 2.5f);
    for (const char* bad : {"gold", "gem", "big"}) EXPECT_FALSE(store->HasKey(bad)) << bad;

    const std::vector<fs::path> copies = SetAsideCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), original);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(std::count(capture.Text().begin(), capture.Text().end(), '\n'), 1);
    // The names are expected in key order, not in the order of the insert.
    EXPECT_THAT(capture.Text(), HasSubstr("3 unreadable values (big, gem, gold)"));
    EXPECT_THAT(capture.Text(), HasSubstr("'" + copies[0].string() + "'"));
  }
  ScopedLogCapture reopening;
  auto store = OpenSaveStore(folder.Path());
  EXPECT_EQ(store->GetInt("coins"), 12);
  EXPECT_EQ(reopening.Text(), "") << "the bad values must leave the live file";
}

TEST(KeyValueStoreFile, ASecondDamageNeverOverwritesTheFirstSetAsideCopy) {
  TempFolder folder;
  for (const char* garbage : {"first garbage", "second garbage"}) {
    WriteBytes(folder / "save.db", garbage);
    ScopedLogCapture quiet;
    // The returned store is a temporary and closes at the end of this statement, before the next
    // round overwrites the file.
    OpenSaveStore(folder.Path());
  }
  const std::vector<fs::path> copies = SetAsideCopies(folder.Path());
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(copies[0]), ReadBytes(copies[1])};
  // Sorted so that the check does not depend on which copy's name comes first.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// The path from prepare is both what open receives and what the log message must quote.
struct Unreachable {
  const char* name;
  std::function<fs::path(const TempFolder&)> prepare;  // returns the path the message names
  std::function<std::unique_ptr<KeyValueStore>(const fs::path&)> open;
};

class AnUnwritablePlace : public ::testing::TestWithParam<Unreachable> {};

// Tests may run as root, whom permissions do not stop, so the places are made unreachable by
// putting a regular file where a folder must be.
TEST_P(AnUnwritablePlace, LeavesAnInMemoryStoreAndSaysProgressWillNotBeKept) {
  TempFolder folder;
  WriteBytes(folder / "file", "a regular file");
  const fs::path place = GetParam().prepare(folder);
  ScopedLogCapture capture;
  auto store = GetParam().open(place);

  EXPECT_FALSE(store->IsPersistent());
  // An empty path together with IsPersistent being false is how a caller can tell that nothing
  // reaches the disk.
  EXPECT_TRUE(store->FilePath().empty());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_EQ(std::count(capture.Text().begin(), capture.Text().end(), '\n'), 1);
  EXPECT_THAT(capture.Text(), HasSubstr("'" + place.string() + "'"));
  EXPECT_THAT(capture.Text(), HasSubstr("progress will not be kept this session"));
  store->SetInt("coins", 3);
  store->Flush();
  EXPECT_EQ(store->GetInt("coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, AnUnwritablePlace,
    ::testing::Values(
        Unreachable{"DataFolderUnderAFile",
                    [](const TempFolder& folder) { return folder / "file" / "data"; },
                    [](const fs::path& place) { return OpenSaveStore(place); }},
        Unreachable{"SaveFileUnderAFile",
                    [](const TempFolder& folder) { return folder / "file" / "save.db"; },
                    [](const fs::path& place) { return KeyValueStore::OpenFile(place); }},
        Unreachable{"SaveFileThatIsAFolder",
                    [](const TempFolder& folder) {
                      // Here the path exists but is a directory, which SQLite cannot open as a
                      // database file.
                      fs::create_directory(folder / "save.db");
                      return folder / "save.db";
                    },
                    [](const fs::path& place) { return KeyValueStore::OpenFile(place); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program holding the file's write lock makes commits fail the way a full disk does,
// without needing one.
TEST(KeyValueStoreFile, AFailingCommitIsLoggedOnceKeptInMemoryAndWrittenWhenTheFileRecovers) {
  TempFolder folder;
  const fs::path file = folder / "save.db";
  {
    auto store = KeyValueStore::OpenFile(file);
    ScopedLogCapture capture;
    // Held in an optional so the lock can be dropped halfway through the test while the store
    // stays open.
    auto locker = std::make_optional(SqliteDatabase::Open(file));
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody.
    locker->Execute("BEGIN IMMEDIATE");

    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Flush();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_THAT(capture.Text(), HasSubstr("'" + file.string() + "'"));
    EXPECT_THAT(capture.Text(), HasSubstr("database is locked"));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
    // A lower bound, so repeated attempts may raise the count without breaking the test.
    EXPECT_GE(store->WriterStats().failed, 2u);

    locker.reset();         // the lock goes, as disk space would come back
    store->SetInt("a", 5);  // newer than the failed 1, which must never be written after it
    store->Flush();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_THAT(capture.Text(), HasSubstr("works again"));
  }
  auto store = KeyValueStore::OpenFile(file);
  EXPECT_EQ(store->GetInt("a"), 5);
  // "b" was not set again after the failure, so its 2 can only come from the change that was kept
  // and written later.
  EXPECT_EQ(store->GetInt("b"), 2);
}

// An empty optional means the variable is unset, while "" means set but empty. Both must lead to
// the home folder.
struct DataFolderCase {
  const char* name;
  std::optional<const char*> xdgDataHome;
  const char* home;
  const char* expected;
};

// Puts an environment variable back as it was when the scope ends. It keeps the name as a pointer,
// so the name must outlive it, as a literal does.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const char* name) : name_(name) {
    // Copied into a string because a later setenv may invalidate the pointer getenv returned.
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~ScopedEnvironment() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      // A variable that was absent is removed again, not set to an empty value.
      unsetenv(name_);
    }
  }
  void Set(std::optional<const char*> value) {
    if (value) {
      setenv(name_, *value, 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DefaultDataFolder, FollowsXdgDataHomeWhenAbsoluteAndFallsBackToHome) {
  const DataFolderCase cases[] = {
      {"xdg set", "/var/games", "/home/p", "/var/games/fistfall"},
      {"xdg unset", std::nullopt, "/home/p", "/home/p/.local/share/fistfall"},
      {"xdg empty", "", "/home/p", "/home/p/.local/share/fistfall"},
      {"xdg relative", "games", "/home/p", "/home/p/.local/share/fistfall"},
  };
  ScopedEnvironment xdg("XDG_DATA_HOME");
  ScopedEnvironment home("HOME");
  for (const DataFolderCase& c : cases) {
    xdg.Set(c.xdgDataHome);
    home.Set(c.home);
    // For example "/var/games" is absolute and gives "/var/games/fistfall", while the relative
    // "games" is ignored in favour of the home folder.
    EXPECT_EQ(DefaultDataFolder(), fs::path(c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace engine
