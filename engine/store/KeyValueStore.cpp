/*
 * Answers reads from an in-memory map and passes changes on to a writer that holds the SQLite
 * database. The public methods are thin wrappers over one Impl, whose mutex covers the map and the
 * batch state. Whether a writer exists decides the mode: without one, the same code runs purely in
 * memory. Opening a file loads its entries into the map first, then gives the database to the
 * writer; the faults handled on the way end in a log line and a fallback store, not an error for
 * the caller. The functions at the end choose the folder in which the save file lives.
 */
#include "engine/store/KeyValueStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotKept = "; progress will not be kept this session";

std::string Quoted(const fs::path& path) {
  std::string text(1, '\'');
  text.append(path.string()).push_back('\'');
  return text;
}

// "; n unreadable values (a, b) read as their defaults", or nothing when there are none.
std::string BadKeysNote(const std::vector<std::string>& keys) {
  if (keys.empty()) return {};
  std::string note = "; " + std::to_string(keys.size()) + " unreadable value" +
                     (keys.size() == 1 ? "" : "s") + " (";
  for (size_t i = 0; i < keys.size(); ++i) note += (i == 0 ? "" : ", ") + keys[i];
  return note + ") read as their defaults";
}

}  // namespace

struct KeyValueStore::Impl {
  fs::path file;  // empty in memory
  // Null for an in-memory store. It is set only while OpenFile builds the store, before anyone
  // else can see it, so methods may test it without the lock.
  std::unique_ptr<StoreWriter> writer;
  // Guards view, batchDepth and batched; mutable so that const reads can lock it.
  mutable std::mutex viewMutex;
  StoreEntries view;

  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(viewMutex);
    const auto found = view.find(key);
    if (found == view.end()) return defaultValue;
    // get_if yields null when the key holds another kind, so a float stored under the key makes
    // GetInt return the default instead of a converted number.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
  }

  // The view and the queue change under one lock so that concurrent setters reach the file in
  // the order the view saw them.
  void Set(std::string_view key, StoreValue value) {
    std::lock_guard lock(viewMutex);
    if (const auto found = view.find(key); found != view.end()) {
      found->second = value;
    } else {
      view.emplace(std::string(key), value);
    }
    // The value is moved only here, after the view took its copy; moving it earlier would leave
    // the view with a moved-from string.
    Queue(StoreOperation{std::string(key), std::move(value)});
  }

  void Delete(std::string_view key) {
    std::lock_guard lock(viewMutex);
    if (const auto found = view.find(key); found != view.end()) view.erase(found);
    // The delete is queued even when the view had no such key.
    Queue(StoreOperation{std::string(key), std::nullopt});
  }

  // Called with viewMutex held.
  void Queue(StoreOperation operation) {
    if (!writer) return;
    if (batchDepth > 0) {
      batched.push_back(std::move(operation));
    } else {
      writer->Enqueue({std::move(operation)});
    }
  }

  int batchDepth = 0;  // open StoreBatch guards
  // Operations held back while batchDepth is above 0, in the order they were made. Queue returns
  // early without a writer, so this stays empty for an in-memory store.
  std::vector<StoreOperation> batched;
};

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  // Plain new, because make_unique cannot reach the private constructor.
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>()));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const fs::path& file) {
  StoreFileOpening opening = OpenStoreFile(file);
  if (opening.fault == StoreFileFault::Unavailable) {
    // A save in a folder or on a card that cannot be written still holds the player's progress.
    StoreFileOpening reading = OpenStoreFileToRead(file);
    // Reading can fail too, for example when the file is also damaged; the session then starts
    // empty, and the log gives the reason the first opening failed.
    if (reading.fault != StoreFileFault::None) {
      Log::Error("cannot open save file " + Quoted(file) + " (" + opening.problem + ")" + kNotKept);
      return InMemory();
    }
    Log::Error("save file " + Quoted(file) + " cannot be written (" + opening.problem +
               "); playing with its values" + BadKeysNote(reading.file->badKeys) + kNotKept);
    // This Impl gets no writer and no file path, so the loaded values can be read and changed but
    // the changes stay in memory.
    auto impl = std::make_unique<Impl>();
    impl->view = std::move(reading.file->entries);
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
  }
  if (opening.fault == StoreFileFault::Damaged) {
    std::string moveProblem;
    const std::optional<fs::path> setAside = SetAsideDamagedFile(file, moveProblem);
    if (!setAside) {
      Log::Error("save file " + Quoted(file) + " is damaged (" + opening.problem +
                 ") and could not be set aside (" + moveProblem + ")" + kNotKept);
      return InMemory();
    }
    // The damaged file has been renamed away, so opening the same path again creates an empty
    // database there.
    StoreFileOpening fresh = OpenStoreFile(file);
    if (fresh.fault != StoreFileFault::None) {
      Log::Error("save file " + Quoted(file) + " was damaged (" + opening.problem +
                 ") and was set aside as " + Quoted(*setAside) +
                 ", but a fresh one could not be started (" + fresh.problem + ")" + kNotKept);
      return InMemory();
    }
    Log::Warning("save file " + Quoted(file) + " was damaged (" + opening.problem +
                 "); it was set aside as " + Quoted(*setAside) + " and a fresh save was started");
    // From here on the fresh file takes the same path as one that opened without trouble.
    opening = std::move(fresh);
  }

  // The unreadable rows are already gone from the live file at this point, and opening.file->copy
  // names the copy made before they were deleted.
  if (!opening.file->badKeys.empty()) {
    Log::Warning("save file " + Quoted(file) + " had values that do not match their kind" +
                 BadKeysNote(opening.file->badKeys) +
                 "; every other value is kept, and the file as it was is kept as " +
                 Quoted(opening.file->copy));
  }

  auto impl = std::make_unique<Impl>();
  impl->view = std::move(opening.file->entries);
  try {
    impl->writer = std::make_unique<StoreWriter>(std::move(opening.file->database), file);
  } catch (const SqliteError& error) {
    Log::Error("cannot write save file " + Quoted(file) + " (" + error.what() + ")" + kNotKept);
    impl->view.clear();
    return InMemory();
  }
  impl->file = file;
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

// True for a value of any kind, so a typed read of the same key can still return its default.
bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->viewMutex);
  return impl_->view.find(key) != impl_->view.end();
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return impl_->Get<int32_t>(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  return impl_->Get<float>(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return impl_->Get<std::string>(key, std::string(defaultValue));
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
  impl_->Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  impl_->Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
  impl_->Delete(key);
}

// Operations held by an open batch have not reached the writer yet, so neither this nor Flush
// covers them.
void KeyValueStore::CommitAtFrameEnd() {
  if (impl_->writer) impl_->writer->CommitAtFrameEnd();
}

void KeyValueStore::BeginBatch() {
  // The depth belongs to the store, not to a thread: while a batch is open, changes made by other
  // threads join it as well.
  std::lock_guard lock(impl_->viewMutex);
  ++impl_->batchDepth;
}

void KeyValueStore::EndBatch() {
  std::lock_guard lock(impl_->viewMutex);
  // With two nested batches the depth goes 2, 1, 0: the first end returns here and the second
  // hands the operations over. A batch without changes queues nothing.
  if (--impl_->batchDepth > 0 || impl_->batched.empty()) return;
  // The writer cannot be null here, since only a store with a writer collects batched operations.
  // The exchange leaves an empty list for the next batch.
  impl_->writer->Enqueue(std::exchange(impl_->batched, {}));
}

void KeyValueStore::Flush() {
  if (impl_->writer) impl_->writer->Flush();
}

// Tells whether a writer exists, not whether its commits succeed.
bool KeyValueStore::IsPersistent() const {
  return impl_->writer != nullptr;
}

const fs::path& KeyValueStore::FilePath() const {
  return impl_->file;
}

StoreWriterStats KeyValueStore::WriterStats() const {
  return impl_->writer ? impl_->writer->Stats() : StoreWriterStats{};
}

std::unique_ptr<KeyValueStore> OpenSaveStore(const fs::path& dataFolder) {
  std::error_code error;
  fs::create_directories(dataFolder, error);
  // Catches a path that exists but is not a folder, in case create_directories reported no error
  // for it.
  if (!error && !fs::is_directory(dataFolder, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    Log::Error("cannot create data folder " + Quoted(dataFolder) + " (" + error.message() + ")" +
               kNotKept);
    return KeyValueStore::InMemory();
  }
  return KeyValueStore::OpenFile(dataFolder / "save.db");
}

fs::path DefaultDataFolder() {
  // The XDG rules say a relative value is to be ignored.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
    return fs::path(dataHome) / "fistfall";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // HOME can be unset or empty, so the user's account entry is asked next.
    const passwd* account = getpwuid(getuid());
    home = account ? account->pw_dir : nullptr;
  }
  if (home && *home) return fs::path(home) / ".local" / "share" / "fistfall";
  // Last resort without any home folder: a path under the working directory. If that cannot be
  // read either, current_path gives an empty path and the result is relative.
  std::error_code error;
  return fs::current_path(error) / ".local" / "share" / "fistfall";
}

}  // namespace engine
