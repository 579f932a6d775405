#include "engine/store/StoreWriter.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kRecentCommitCount = 1024;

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
      statement.BindDouble(index, std::get<float>(value));
      break;
    case StoreKind::String:
      statement.BindText(index, std::get<std::string>(value));
      break;
  }
}

}  // namespace

StoreWriter::StoreWriter(SqliteDatabase database, std::filesystem::path file)
    : database_(std::move(database)),
      upsert_(database_, kUpsertSql),
      remove_(database_, kDeleteSql),
      file_(std::move(file)) {
  StartWorker();
}

StoreWriter::~StoreWriter() {
  if (!thread_.joinable()) {
    CommitQueued();
    RetryFailed();
    ReportUnsaved();
    FilesWritten();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  thread_.join();
}

void StoreWriter::Enqueue(StoreOperation operation) {
  bool writerMayBeAsleep;
  {
    std::lock_guard lock(mutex_);
    writerMayBeAsleep = queue_.empty();
    queue_.push_back(std::move(operation));
    ++enqueuedCount_;
  }
  if (writerMayBeAsleep) queued_.notify_one();
}

void StoreWriter::Flush() {
  if (!thread_.joinable()) {
    CommitQueued();
    return;
  }
  std::unique_lock lock(mutex_);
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
    durations = recentCommits_;
  }
  if (!durations.empty()) {
    auto middle = durations.begin() + static_cast<std::ptrdiff_t>(durations.size() / 2);
    std::nth_element(durations.begin(), middle, durations.end());
    stats.medianCommit = *middle;
  }
  return stats;
}

void StoreWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and everything queued is done
    StoreOperation operation = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Process(operation);
    lock.lock();
    ++processedCount_;
    processed_.notify_all();
  }
  lock.unlock();
  RetryFailed();
  ReportUnsaved();
}

void StoreWriter::CommitAtFrameEnd() {
  if (!thread_.joinable()) CommitQueued();
}

// Without a worker thread: everything queued, in order, on the caller's thread.
void StoreWriter::CommitQueued() {
  std::deque<StoreOperation> queued;
  {
    std::lock_guard lock(mutex_);
    queued.swap(queue_);
  }
  if (queued.empty()) return;
  for (StoreOperation& operation : queued) Process(operation);
  {
    std::lock_guard lock(mutex_);
    processedCount_ += queued.size();
  }
  FilesWritten();
}

void StoreWriter::Process(StoreOperation& operation) {
  // This operation supersedes any failed one for the same key.
  if (auto stale = failed_.find(operation.key); stale != failed_.end()) failed_.erase(stale);
  const auto start = std::chrono::steady_clock::now();
  const int code = Commit(operation);
  if (code != SQLITE_OK) {
    NoteFailure(code);
    std::string key = operation.key;
    failed_.insert_or_assign(std::move(key), std::move(operation));
    return;
  }
  RecordCommitTime(std::chrono::steady_clock::now() - start);
  RetryFailed();
}

int StoreWriter::Commit(const StoreOperation& operation) {
  SqliteStatement& statement = operation.value ? upsert_ : remove_;
  statement.BindText(1, operation.key);
  if (operation.value) {
    statement.BindInt(2, static_cast<int64_t>(KindOf(*operation.value)));
    BindValue(statement, 3, *operation.value);
  }
  const int code = statement.Step();
  statement.Reset();
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

void StoreWriter::RetryFailed() {
  while (!failed_.empty()) {
    auto oldest = failed_.begin();
    const int code = Commit(oldest->second);
    if (code != SQLITE_OK) {
      NoteFailure(code);
      return;
    }
    failed_.erase(oldest);
    std::lock_guard lock(mutex_);
    ++committedCount_;
  }
  NoteSuccess();
}

void StoreWriter::NoteFailure(int code) {
  {
    std::lock_guard lock(mutex_);
    ++failedCount_;
  }
  if (failing_) return;
  failing_ = true;
  Log::Error("could not save to '" + file_.string() + "' (" + sqlite3_errstr(code) +
             "); progress is kept in memory and saving will be tried again");
}

void StoreWriter::NoteSuccess() {
  if (!failing_) return;
  failing_ = false;
  Log::Info("saving to '" + file_.string() + "' works again; nothing was lost");
}

void StoreWriter::ReportUnsaved() {
  if (failed_.empty()) return;
  Log::Error(std::to_string(failed_.size()) + " saved values could not be written to '" +
             file_.string() + "' and are lost");
}

void StoreWriter::RecordCommitTime(std::chrono::nanoseconds duration) {
  std::lock_guard lock(mutex_);
  ++committedCount_;
  if (recentCommits_.size() < kRecentCommitCount) {
    recentCommits_.push_back(duration);
  } else {
    recentCommits_[nextCommitSlot_] = duration;
  }
  nextCommitSlot_ = (nextCommitSlot_ + 1) % kRecentCommitCount;
}

}  // namespace engine
