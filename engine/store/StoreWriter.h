#pragma once
// The store's one background writer: takes queued commits in order and writes each as one
// transaction, so a frame never waits for the disk and a killed process leaves every commit made
// before it intact.
//
// A commit that fails is not dropped. Its operations join the unsaved set (the latest change
// per key), which is written in one transaction together with whatever comes next, so a group
// stays whole and a retry never brings back an older value. After a failure the write-ahead log
// is checkpointed and truncated and the commit tried once more: on a nearly full disk the log is
// usually what filled it. While changes stay unsaved they are retried every second and at
// close. One line is logged when saving starts failing, one when it works again with everything
// written, and at close one naming what could never be written.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/StoreValue.h"

namespace engine {

class StoreWriter {
 public:
  // Takes the opened, checked database; throws SqliteError if its statements do not prepare.
  StoreWriter(SqliteDatabase database, std::filesystem::path file);
  ~StoreWriter();  // commits everything still queued, then closes the file
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Enqueue(StoreCommit commit);
  void Flush();
  StoreWriterStats Stats() const;

 private:
  void Run();
  void Process(StoreCommit& commit);
  void WriteUnsaved();
  int CommitUnsaved();
  int Write(const std::string& key, const std::optional<StoreValue>& value);
  void RollBackIfOpen();
  void TruncateLog();
  void NoteFailure(int code);
  void NoteSuccess(size_t written);
  void ReportUnsaved();
  void RecordCommitTime(std::chrono::nanoseconds duration, size_t operations);

  // Owned by the writer thread once it starts.
  SqliteDatabase database_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement upsert_;
  SqliteStatement remove_;
  std::filesystem::path file_;
  std::map<std::string, std::optional<StoreValue>, std::less<>> unsaved_;
  bool failing_ = false;

  mutable std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable processed_;
  std::deque<StoreCommit> queue_;
  uint64_t enqueuedCount_ = 0;
  uint64_t processedCount_ = 0;
  bool stopping_ = false;
  uint64_t committedCount_ = 0;
  uint64_t failedCount_ = 0;
  uint64_t unsavedCount_ = 0;
  std::vector<std::chrono::nanoseconds> recentCommits_;  // ring of the latest durations
  size_t nextCommitSlot_ = 0;

  std::thread thread_;  // last: starts after every member above exists
};

}  // namespace engine
