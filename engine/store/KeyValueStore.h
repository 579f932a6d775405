#pragma once
// The engine's persistent key-value store: 32-bit integers, 32-bit floats and strings by key,
// kept in one SQLite file.
//
// Reads come from an in-memory view loaded at open, so a read right after a set sees it. Every
// set and delete updates the view and is queued; one background writer commits each queued
// operation as its own write, in order (or, inside a StoreBatch, the batch's operations as one). A
// killed process therefore loses at most the operations still queued, never a committed or
// half-written one. Flush() waits for the queue; the destructor drains it.
//
// A key holds one kind at a time: a read of another kind returns the caller's default.
//
// Faults never throw and never crash, and each gives one log line: a damaged file is set aside
// as "<name>.damaged-<timestamp>" and a fresh store starts in its place; a file or folder that
// cannot be written leaves an in-memory store for the session; a failed commit keeps the view
// and is retried (see StoreWriter).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct StoreWriterStats {
  uint64_t committed = 0;                    // operations written to the file
  uint64_t failed = 0;                       // commit attempts that failed (each retry counts)
  uint64_t unsaved = 0;                      // keys whose latest change waits in memory
  std::chrono::nanoseconds medianCommit{0};  // over the most recent commits
};

class StoreBatch;

class KeyValueStore {
 public:
  static std::unique_ptr<KeyValueStore> OpenFile(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> InMemory();  // nothing kept after exit
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // A browser page has no writer thread: what a frame queued is committed at its end.
  void CommitAtFrameEnd();
  void Flush();  // blocks until every queued write is committed (or has failed and been logged)
  bool IsPersistent() const;
  const std::filesystem::path& FilePath() const;  // empty for in-memory

  // What the background writer has done so far; all zero for an in-memory store.
  StoreWriterStats WriterStats() const;

 private:
  friend class StoreBatch;
  void BeginBatch();
  void EndBatch();

  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The store the game uses: "save.db" in `dataFolder`, which is created when missing. If the
// folder cannot be created or written, the session runs on an in-memory store (with a message).
std::unique_ptr<KeyValueStore> OpenSaveStore(const std::filesystem::path& dataFolder);

// $XDG_DATA_HOME/fistfall when that is set to an absolute path, else ~/.local/share/fistfall.
std::filesystem::path DefaultDataFolder();

}  // namespace engine
