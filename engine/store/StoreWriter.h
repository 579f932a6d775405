#pragma once
// The store's one background writer: takes queued operations in order and commits each as its
// own write, so a frame never waits for the disk and a killed process leaves every commit made
// before it intact.
//
// A commit that fails (disk full, file locked by another program) is logged once per run of
// failures; the latest operation for that key is kept and tried again after the next commit
// that succeeds, and once more at close. A newer operation for the same key replaces it, so a
// retry never brings back an older value. Whatever still cannot be written at close is
// reported as lost.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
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

  void Enqueue(StoreOperation operation);
  void Flush();
  // Where there is no writer thread (a browser page), commits what the frame queued; with
  // one, does nothing.
  void CommitAtFrameEnd();
  StoreWriterStats Stats() const;

 private:
  // StoreWriterWorker.cpp (desktop: a thread running Run) or its web/ replacement (none).
  void StartWorker();
  // Tells the platform the file changed (a browser copies it to IndexedDB).
  void FilesWritten();
  void Run();
  void CommitQueued();
  void Process(StoreOperation& operation);
  int Commit(const StoreOperation& operation);
  void RetryFailed();
  void NoteFailure(int code);
  void NoteSuccess();
  void ReportUnsaved();
  void RecordCommitTime(std::chrono::nanoseconds duration);

  // Owned by the writer thread once it starts.
  SqliteDatabase database_;
  SqliteStatement upsert_;
  SqliteStatement remove_;
  std::filesystem::path file_;
  std::map<std::string, StoreOperation, std::less<>> failed_;
  bool failing_ = false;

  mutable std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable processed_;
  std::deque<StoreOperation> queue_;
  uint64_t enqueuedCount_ = 0;
  uint64_t processedCount_ = 0;
  bool stopping_ = false;
  uint64_t committedCount_ = 0;
  uint64_t failedCount_ = 0;
  std::vector<std::chrono::nanoseconds> recentCommits_;  // ring of the latest durations
  size_t nextCommitSlot_ = 0;

  std::thread thread_;  // last: starts after every member above exists; none in a browser
};

}  // namespace engine
