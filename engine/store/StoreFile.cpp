#include "engine/store/StoreFile.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes wait this long for another program (a second copy of the game, a database browser)
// holding the file's write lock; the writer thread waits, never a frame.
constexpr int kBusyTimeoutMs = 500;

// SQLite keeps these beside the database; a write-ahead log left next to a fresh file would be
// replayed into it, so they always move with the file they belong to.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Our own verdict on a file that SQLite reads fine but that is not a store we wrote.
struct DamagedFile {
  std::string problem;
};

bool IsDamageCode(int primaryCode) {
  return primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB;
}

void CheckIntegrity(SqliteDatabase& db) {
  SqliteStatement check(db, "PRAGMA quick_check");
  db.Check(check.Step());
  std::string verdict = check.ColumnText(0);
  if (verdict == "ok") return;
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log takes one line per fault
  throw DamagedFile{"integrity check failed: " + verdict};
}

void UseWriteAheadLog(SqliteDatabase& db) {
  // A killed process must lose nothing committed; surviving power loss is not the goal, so the
  // log need not be synced on every commit.
  db.Execute("PRAGMA journal_mode = WAL");
  db.Execute("PRAGMA synchronous = NORMAL");
  // The save is small, so a short log that is checkpointed often and cut back after each
  // checkpoint keeps the file's footprint near its data, which matters on a nearly full disk.
  db.Execute("PRAGMA wal_autocheckpoint = 64");
  db.Execute("PRAGMA journal_size_limit = 262144");
}

int CountSchemaObjects(SqliteDatabase& db) {
  SqliteStatement count(db, "SELECT count(*) FROM sqlite_schema");
  db.Check(count.Step());
  return static_cast<int>(count.ColumnInt(0));
}

bool HasEntriesTable(SqliteDatabase& db) {
  SqliteStatement find(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'entries'");
  const int code = find.Step();
  db.Check(code);
  return code == SQLITE_ROW;
}

void CreateEntriesTable(SqliteDatabase& db) {
  SqliteTransaction transaction(db);
  db.Execute(
      "CREATE TABLE IF NOT EXISTS entries("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  transaction.Commit();
}

// The writer's statements need exactly these columns with the key as the primary key.
void CheckEntriesColumns(SqliteDatabase& db) {
  SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid");
  constexpr std::array<std::pair<const char*, int>, 3> expected = {
      {{"key", 1}, {"kind", 0}, {"value", 0}}};
  size_t found = 0;
  int code;
  while ((code = columns.Step()) == SQLITE_ROW) {
    if (found >= expected.size() || columns.ColumnText(0) != expected[found].first ||
        columns.ColumnInt(1) != expected[found].second) {
      throw DamagedFile{"its entries table has the wrong columns"};
    }
    ++found;
  }
  db.Check(code);
  if (found != expected.size()) throw DamagedFile{"its entries table has the wrong columns"};
}

// Returns whether the table still has to be made. Reads only: a file we end up setting aside
// must keep the bytes it had.
bool CheckSchema(SqliteDatabase& db) {
  if (HasEntriesTable(db)) {
    CheckEntriesColumns(db);
    return false;
  }
  // An empty database is a store that never got its first write; anything else is not ours.
  if (CountSchemaObjects(db) != 0) throw DamagedFile{"it has no entries table"};
  return true;
}

// Returns false for a value that our writer could not have stored under that kind.
bool ReadValue(const SqliteStatement& row, StoreValue& value) {
  const int type = row.ColumnType(2);
  switch (static_cast<StoreKind>(row.ColumnInt(1))) {
    case StoreKind::Int: {
      const int64_t number = row.ColumnInt(2);
      if (type != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max()) {
        return false;
      }
      value.emplace<int32_t>(static_cast<int32_t>(number));
      return true;
    }
    case StoreKind::Float:
      // SQLite keeps a NaN as NULL.
      if (type == SQLITE_NULL) {
        value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      if (type != SQLITE_FLOAT) return false;
      value.emplace<float>(static_cast<float>(row.ColumnDouble(2)));
      return true;
    case StoreKind::String:
      if (type != SQLITE_TEXT) return false;
      value.emplace<std::string>(row.ColumnText(2));
      return true;
  }
  return false;
}

std::optional<fs::path> CopyAside(const fs::path& path, std::string& problem);

struct LoadedEntries {
  StoreEntries entries;
  std::vector<std::string> badKeys;  // rows whose value our writer could not have stored
};

LoadedEntries LoadEntries(SqliteDatabase& db) {
  SqliteStatement rows(db, "SELECT key, kind, value FROM entries");
  LoadedEntries loaded;
  int code;
  while ((code = rows.Step()) == SQLITE_ROW) {
    StoreValue value;
    if (ReadValue(rows, value)) {
      loaded.entries.insert_or_assign(rows.ColumnText(0), std::move(value));
    } else {
      loaded.badKeys.push_back(rows.ColumnText(0));
    }
  }
  db.Check(code);
  std::sort(loaded.badKeys.begin(), loaded.badKeys.end());
  return loaded;
}

void DeleteKeys(SqliteDatabase& db, const std::vector<std::string>& keys) {
  SqliteTransaction transaction(db);
  SqliteStatement remove(db, "DELETE FROM entries WHERE key = ?1");
  for (const std::string& key : keys) {
    remove.BindText(1, key);
    db.Check(remove.Step());
    remove.Reset();
  }
  transaction.Commit();
}

StoreFile OpenAndCheck(const fs::path& path) {
  SqliteDatabase db = SqliteDatabase::Open(path);
  if (sqlite3_db_readonly(db.Handle(), "main") == 1) {
    throw SqliteError(SQLITE_READONLY, "the file cannot be written");
  }
  sqlite3_busy_timeout(db.Handle(), kBusyTimeoutMs);
  CheckIntegrity(db);
  const bool isNew = CheckSchema(db);
  LoadedEntries loaded = isNew ? LoadedEntries() : LoadEntries(db);
  StoreFile file{std::move(db), std::move(loaded.entries), std::move(loaded.badKeys), {}};
  if (!file.badKeys.empty()) {
    // The copy keeps the bad values for whoever wants to look; the live file loses only them.
    std::string problem;
    std::optional<fs::path> copy = CopyAside(path, problem);
    if (!copy) throw SqliteError(SQLITE_CANTOPEN, "no copy could be kept (" + problem + ")");
    file.copy = std::move(*copy);
    DeleteKeys(file.database, file.badKeys);
  }
  UseWriteAheadLog(file.database);
  if (isNew) CreateEntriesTable(file.database);
  return file;
}

// Reads a store that cannot be written. A clean store in a read-only folder has no
// shared-memory file and none can be made, so it is read as immutable; that is only sound while
// no write-ahead log holds commits the file lacks.
StoreFile ReadOnly(const fs::path& path, bool immutable) {
  SqliteDatabase db = SqliteDatabase::OpenReadOnly(path, immutable);
  CheckIntegrity(db);
  const bool isNew = CheckSchema(db);
  LoadedEntries loaded = isNew ? LoadedEntries() : LoadEntries(db);
  return StoreFile{std::move(db), std::move(loaded.entries), std::move(loaded.badKeys), {}};
}

bool HasLogWithCommits(const fs::path& path) {
  std::error_code error;
  fs::path log = path;
  log += "-wal";
  const auto size = fs::file_size(log, error);
  return !error && size > 0;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool NameIsTaken(const fs::path& candidate) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(candidate, error))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(fs::symlink_status(WithSuffix(candidate, suffix), error))) return true;
  }
  return false;
}

fs::path FreeDamagedName(const fs::path& path) {
  const fs::path base = WithSuffix(path, ".damaged-" + Timestamp());
  fs::path candidate = base;
  for (int copy = 2; NameIsTaken(candidate); ++copy) {
    candidate = WithSuffix(base, std::string(1, '-').append(std::to_string(copy)));
  }
  return candidate;
}

std::optional<fs::path> CopyAside(const fs::path& path, std::string& problem) {
  const fs::path target = FreeDamagedName(path);
  std::error_code error;
  fs::copy_file(path, target, error);
  for (const char* suffix : {"-wal"}) {
    const fs::path companion = WithSuffix(path, suffix);
    if (!error && fs::exists(companion, error)) {
      fs::copy_file(companion, WithSuffix(target, suffix), error);
    }
  }
  if (error) {
    problem = error.message();
    return std::nullopt;
  }
  return target;
}

void MoveCompanions(const fs::path& path, const fs::path& target) {
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = WithSuffix(path, suffix);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(companion, error))) continue;
    fs::rename(companion, WithSuffix(target, suffix), error);
    if (error) fs::remove(companion, error);
  }
}

}  // namespace

StoreFileOpening OpenStoreFile(const fs::path& path) {
  StoreFileOpening opening;
  try {
    opening.file = OpenAndCheck(path);
  } catch (const DamagedFile& damaged) {
    opening.fault = StoreFileFault::Damaged;
    opening.problem = damaged.problem;
  } catch (const SqliteError& error) {
    opening.fault =
        IsDamageCode(error.PrimaryCode()) ? StoreFileFault::Damaged : StoreFileFault::Unavailable;
    opening.problem = error.what();
  }
  return opening;
}

StoreFileOpening OpenStoreFileToRead(const fs::path& path) {
  StoreFileOpening opening;
  for (const bool immutable : {false, true}) {
    if (immutable && HasLogWithCommits(path)) break;
    try {
      opening.file = ReadOnly(path, immutable);
      opening.fault = StoreFileFault::None;
      return opening;
    } catch (const DamagedFile& damaged) {
      opening.fault = StoreFileFault::Damaged;
      opening.problem = damaged.problem;
      return opening;
    } catch (const SqliteError& error) {
      opening.fault =
          IsDamageCode(error.PrimaryCode()) ? StoreFileFault::Damaged : StoreFileFault::Unavailable;
      opening.problem = error.what();
      if (opening.fault == StoreFileFault::Damaged) return opening;
    }
  }
  return opening;
}

std::optional<fs::path> SetAsideDamagedFile(const fs::path& path, std::string& problem) {
  const fs::path target = FreeDamagedName(path);
  std::error_code error;
  fs::rename(path, target, error);
  if (error) {
    problem = error.message();
    return std::nullopt;
  }
  MoveCompanions(path, target);
  return target;
}

}  // namespace engine
