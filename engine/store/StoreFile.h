#pragma once
// Opening the store's database file: checks that it is a sound database holding our table,
// creates the table in a new file and loads every entry. A file that fails the checks is called
// damaged (to be set aside); a file that cannot be reached at all is unavailable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/StoreValue.h"

namespace engine {

enum class StoreFileFault { None, Damaged, Unavailable };

struct StoreFile {
  SqliteDatabase database;
  StoreEntries entries;
  // Keys whose stored value does not match its kind: left out of `entries` and, when the file
  // is opened for writing, deleted from it after the file was copied to `copy`.
  std::vector<std::string> badKeys;
  std::filesystem::path copy;
};

struct StoreFileOpening {
  std::optional<StoreFile> file;  // set when fault is None
  StoreFileFault fault = StoreFileFault::None;
  std::string problem;  // what went wrong, for the log
};

StoreFileOpening OpenStoreFile(const std::filesystem::path& path);
// Opens a store only to read it (one that cannot be written); the database is read-only.
StoreFileOpening OpenStoreFileToRead(const std::filesystem::path& path);

// Renames a damaged file to "<name>.damaged-<timestamp>" (its SQLite companion files follow it
// so the copy stays readable) and returns the new name; returns nothing, with `problem` set, when
// the file cannot be moved. An older set-aside copy is never overwritten.
std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& path,
                                                         std::string& problem);

}  // namespace engine
