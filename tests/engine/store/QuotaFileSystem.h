#pragma once
// A SQLite file system over the real one whose files may only grow to a shared quota: the disk
// of a phone with a few kilobytes left, without needing a small partition. While installed it is
// SQLite's default, so a store opened in that time writes through it; writes past the quota
// fail exactly as on a full disk (SQLITE_FULL), and raising the quota is space coming back.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <string>

namespace engine::store_test {

class QuotaFileSystem {
 public:
  QuotaFileSystem() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "fistfall-quota";
    vfs_.szOsFile = static_cast<int>(sizeof(QuotaFile)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~QuotaFileSystem() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  QuotaFileSystem(const QuotaFileSystem&) = delete;
  QuotaFileSystem& operator=(const QuotaFileSystem&) = delete;

  int64_t Used() const {
    std::lock_guard lock(mutex_);
    int64_t used = 0;
    for (const auto& [name, size] : sizes_) used += size;
    return used;
  }
  // Files may grow to `bytes` in all; files already bigger keep their bytes.
  void SetQuota(int64_t bytes) { quota_ = bytes; }
  void Unlimited() { quota_ = std::numeric_limits<int64_t>::max(); }
  int refusedWrites() const { return refused_; }

 private:
  struct QuotaFile {
    sqlite3_file base;
    QuotaFileSystem* owner;
    const char* name;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static QuotaFile* Of(sqlite3_file* file) { return reinterpret_cast<QuotaFile*>(file); }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out) {
    auto* self = static_cast<QuotaFileSystem*>(vfs->pAppData);
    QuotaFile* quota = Of(file);
    quota->owner = self;
    quota->name = name;
    quota->base.pMethods = nullptr;
    const int code = self->real_->xOpen(self->real_, name, quota->real(), flags, out);
    if (code != SQLITE_OK) return code;
    quota->base.pMethods = &Methods();
    self->NoteSize(quota);
    return SQLITE_OK;
  }

  // Every call but the ones that grow or shrink a file goes straight to the real file.
  template <auto Member, typename... Args>
  static int Forward(sqlite3_file* file, Args... args) {
    sqlite3_file* real = Of(file)->real();
    return (real->pMethods->*Member)(real, args...);
  }
  static void ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = Of(file)->real();
    real->pMethods->xShmBarrier(real);
  }

  static int Close(sqlite3_file* file) {
    QuotaFile* quota = Of(file);
    const int code = quota->real()->pMethods->xClose(quota->real());
    quota->base.pMethods = nullptr;
    return code;
  }

  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    QuotaFile* quota = Of(file);
    QuotaFileSystem& self = *quota->owner;
    sqlite3_int64 size = 0;
    quota->real()->pMethods->xFileSize(quota->real(), &size);
    const int64_t growth = std::max<int64_t>(0, offset + amount - size);
    if (growth > 0 && self.Used() + growth > self.quota_) {
      ++self.refused_;
      return SQLITE_FULL;
    }
    const int code = quota->real()->pMethods->xWrite(quota->real(), data, amount, offset);
    self.NoteSize(quota);
    return code;
  }

  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    QuotaFile* quota = Of(file);
    const int code = quota->real()->pMethods->xTruncate(quota->real(), size);
    quota->owner->NoteSize(quota);
    return code;
  }

  void NoteSize(QuotaFile* quota) {
    sqlite3_int64 size = 0;
    if (!quota->name) return;  // SQLite's own temporary files are not ours to count
    quota->real()->pMethods->xFileSize(quota->real(), &size);
    std::lock_guard lock(mutex_);
    sizes_[quota->name] = size;
  }

  static const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods methods = {
        3,
        &Close,
        &Forward<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
        &Write,
        &Truncate,
        &Forward<&sqlite3_io_methods::xSync, int>,
        &Forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
        &Forward<&sqlite3_io_methods::xLock, int>,
        &Forward<&sqlite3_io_methods::xUnlock, int>,
        &Forward<&sqlite3_io_methods::xCheckReservedLock, int*>,
        &Forward<&sqlite3_io_methods::xFileControl, int, void*>,
        &Forward<&sqlite3_io_methods::xSectorSize>,
        &Forward<&sqlite3_io_methods::xDeviceCharacteristics>,
        &Forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
        &Forward<&sqlite3_io_methods::xShmLock, int, int, int>,
        &ShmBarrier,
        &Forward<&sqlite3_io_methods::xShmUnmap, int>,
        &Forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
        &Forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
    };
    return methods;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  mutable std::mutex mutex_;
  std::map<std::string, int64_t> sizes_;
  std::atomic<int64_t> quota_{std::numeric_limits<int64_t>::max()};
  std::atomic<int> refused_{0};
};

}  // namespace engine::store_test
