/*
 * Moves queued commits from the calling thread to the database on a background thread. Enqueue
 * hands a commit over; Run takes one at a time and passes it to Process, which merges it into the
 * unsaved map and tries to write that whole map in one transaction. The statements, the map and
 * the failing flag belong to the writer thread and need no lock, while the queue, the counters and
 * the timing ring are shared under the mutex.
 */
#include "engine/store/StoreWriter.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kRecentCommitCount = 1024;
// How often unsaved changes are tried again when nothing new arrives (disk space may return).
constexpr std::chrono::seconds kRetryInterval{1};
// The close-time message names at most this many of the keys it lost.
constexpr size_t kNamedLostKeys = 8;

// A key that already has a row gets both columns replaced, since its new value may be of another
// kind.
constexpr std::string_view kUpsertSql =
    "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr std::string_view kDeleteSql = "DELETE FROM entries WHERE key = ?1";

void BindValue(SqliteStatement& statement, int index, const StoreValue& value) {
  switch (KindOf(value)) {
    case StoreKind::Int:
      statement.BindInt(index, std::get<int32_t>(value));
      break;
    case StoreKind::Float:
      // Widening a float to a double is exact, so narrowing it again on load gives the same float.
      statement.BindDouble(index, std::get<float>(value));
      break;
    case StoreKind::String:
      statement.BindText(index, std::get<std::string>(value));
      break;
  }
}

// Resets on failure too, so the statement can be bound and stepped again by the next attempt.
int StepOnce(SqliteStatement& statement) {
  const int code = statement.Step();
  statement.Reset();
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

// The statements are prepared on the member, as the parameter has been moved from by then. BEGIN
// IMMEDIATE asks for the write lock at once, so a lock held elsewhere fails the transaction before
// any row is written.
StoreWriter::StoreWriter(SqliteDatabase database, std::filesystem::path file)
    : database_(std::move(database)),
      begin_(database_, "BEGIN IMMEDIATE"),
      commit_(database_, "COMMIT"),
      upsert_(database_, kUpsertSql),
      remove_(database_, kDeleteSql),
      file_(std::move(file)),
      thread_(&StoreWriter::Run, this) {}

StoreWriter::~StoreWriter() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the writer's check
    // and its sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  thread_.join();
}

void StoreWriter::Enqueue(StoreCommit commit) {
  bool writerMayBeAsleep;
  {
    std::lock_guard lock(mutex_);
    // The writer sleeps only on an empty queue; for a queue that holds something, the call that
    // filled it sends the wake-up.
    writerMayBeAsleep = queue_.empty();
    queue_.push_back(std::move(commit));
    ++enqueuedCount_;
  }
  if (writerMayBeAsleep) queued_.notify_one();
}

void StoreWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Waits only for what is queued now: with 5 enqueued and 3 processed it returns at 5, even if a
  // sixth arrives meanwhile.
  const uint64_t target = enqueuedCount_;
  processed_.wait(lock, [&] { return processedCount_ >= target; });
}

StoreWriterStats StoreWriter::Stats() const {
  std::vector<std::chrono::nanoseconds> durations;
  StoreWriterStats stats;
  {
    std::lock_guard lock(mutex_);
    stats.committed = committedCount_;
    stats.failed = failedCount_;
    stats.unsaved = unsavedCount_;
    durations = recentCommits_;
  }
  if (!durations.empty()) {
    // The copy made under the lock is partly sorted here without it. An even count yields the
    // upper middle: of 4 durations, the third smallest.
    auto middle = durations.begin() + static_cast<std::ptrdiff_t>(durations.size() / 2);
    std::nth_element(durations.begin(), middle, durations.end());
    stats.medianCommit = *middle;
  }
  return stats;
}

void StoreWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [&] { return stopping_ || !queue_.empty(); };
    if (unsaved_.empty()) {
      queued_.wait(lock, ready);
    } else if (!queued_.wait_for(lock, kRetryInterval, ready)) {
      // The lock must be released first: WriteUnsaved takes the same mutex to update the counters
      // and would deadlock.
      lock.unlock();
      WriteUnsaved();
      lock.lock();
      continue;
    }
    if (queue_.empty()) break;  // stopping, and everything queued is done
    StoreCommit commit = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Process(commit);
    lock.lock();
    // Counted even when the write failed, as the changes then stay in the unsaved map; otherwise
    // Flush would hang while the disk is full.
    ++processedCount_;
    processed_.notify_all();
  }
  lock.unlock();
  if (!unsaved_.empty()) WriteUnsaved();
  ReportUnsaved();
}

void StoreWriter::Process(StoreCommit& commit) {
  for (StoreOperation& operation : commit) {
    // If 5 failed to save for a key and 7 follows, only 7 is written. A deletion stays as a key
    // without a value, or the old row would survive.
    unsaved_.insert_or_assign(std::move(operation.key), std::move(operation.value));
  }
  WriteUnsaved();
}

void StoreWriter::WriteUnsaved() {
  const auto start = std::chrono::steady_clock::now();
  int code = CommitUnsaved();
  // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_WRITE, 778, gives
  // 10, which is SQLITE_IOERR.
  const int primary = code & 0xff;
  if (primary == SQLITE_FULL || primary == SQLITE_IOERR) {
    // A full disk is most often full of our own write-ahead log.
    TruncateLog();
    code = CommitUnsaved();
  }
  if (code != SQLITE_OK) {
    NoteFailure(code);
    return;
  }
  const size_t written = unsaved_.size();
  unsaved_.clear();
  RecordCommitTime(std::chrono::steady_clock::now() - start, written);
  NoteSuccess(written);
}

// The first failure ends the loop and skips the COMMIT. The map is left as it was, so the next
// attempt writes the same set.
int StoreWriter::CommitUnsaved() {
  int code = StepOnce(begin_);
  for (auto entry = unsaved_.begin(); code == SQLITE_OK && entry != unsaved_.end(); ++entry) {
    code = Write(entry->first, entry->second);
  }
  if (code == SQLITE_OK) code = StepOnce(commit_);
  if (code != SQLITE_OK) RollBackIfOpen();
  return code;
}

int StoreWriter::Write(const std::string& key, const std::optional<StoreValue>& value) {
  SqliteStatement& statement = value ? upsert_ : remove_;
  statement.BindText(1, key);
  if (value) {
    statement.BindInt(2, static_cast<int64_t>(KindOf(*value)));
    BindValue(statement, 3, *value);
  }
  return StepOnce(statement);
}

// Autocommit is off only while a transaction is open, so a BEGIN that failed needs no rollback. A
// transaction left open would make the next BEGIN fail.
void StoreWriter::RollBackIfOpen() {
  // SQLite ends some failed transactions by itself (a full disk may); the rest we end here.
  if (sqlite3_get_autocommit(database_.Handle()) == 0) {
    sqlite3_exec(database_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// Runs after CommitUnsaved has rolled back, as a checkpoint cannot run inside a write transaction.
// Its result is ignored because the second commit attempt shows whether it helped.
void StoreWriter::TruncateLog() {
  sqlite3_wal_checkpoint_v2(database_.Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                            nullptr);
}

void StoreWriter::NoteFailure(int code) {
  {
    std::lock_guard lock(mutex_);
    ++failedCount_;
    // Stats runs on other threads and may not touch the map, so its size is mirrored here.
    unsavedCount_ = unsaved_.size();
  }
  if (failing_) return;
  failing_ = true;
  Log::Error("could not save to '" + file_.string() + "' (" + sqlite3_errstr(code) +
             "); progress is kept in memory and saving will be tried again");
}

void StoreWriter::NoteSuccess(size_t written) {
  {
    std::lock_guard lock(mutex_);
    unsavedCount_ = 0;
  }
  if (!failing_) return;
  failing_ = false;
  Log::Info("saving to '" + file_.string() + "' works again; the " + std::to_string(written) +
            " values kept in memory are saved");
}

void StoreWriter::ReportUnsaved() {
  if (unsaved_.empty()) return;
  std::string keys;
  size_t named = 0;
  for (const auto& entry : unsaved_) {
    if (named == kNamedLostKeys) {
      keys += ", ...";
      break;
    }
    keys += (named++ == 0 ? "" : ", ") + entry.first;
  }
  Log::Error(std::to_string(unsaved_.size()) + " saved values could not be written to '" +
             file_.string() + "' and are lost (" + keys + ")");
}

void StoreWriter::RecordCommitTime(std::chrono::nanoseconds duration, size_t operations) {
  std::lock_guard lock(mutex_);
  committedCount_ += operations;
  // The slot also advances while the ring fills, so after the 1024th entry it is back at 0, the
  // oldest one.
  if (recentCommits_.size() < kRecentCommitCount) {
    recentCommits_.push_back(duration);
  } else {
    recentCommits_[nextCommitSlot_] = duration;
  }
  nextCommitSlot_ = (nextCommitSlot_ + 1) % kRecentCommitCount;
}

}  // namespace engine
