#pragma once
// Thin RAII owners of SQLite handles for the key-value store. Only engine/store uses them; the
// rest of the program never sees a SQLite type.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A failed SQLite call: the result code (extended) and SQLite's own message.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }
  int PrimaryCode() const { return code_ & 0xff; }

 private:
  int code_;
};

class SqliteDatabase {
 public:
  // Opens (and creates when missing) the file for reading and writing; throws SqliteError.
  static SqliteDatabase Open(const std::filesystem::path& file);
  // Opens an existing file only to read it. `immutable` tells SQLite that nothing else writes
  // the file, so it needs no lock or shared-memory file beside it (for a read-only folder).
  static SqliteDatabase OpenReadOnly(const std::filesystem::path& file, bool immutable);

  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  sqlite3* Handle() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  std::string LastError() const;

  // Runs statements without results (schema, pragmas); throws SqliteError.
  void Execute(const char* sql);
  // Throws SqliteError carrying `code` and this connection's message unless `code` is OK/ROW/DONE.
  void Check(int code) const;

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

// A statement prepared once and reused: bind, step, reset.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Throws SqliteError when the text does not compile against the database's schema.
  SqliteStatement(const SqliteDatabase& db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1, as in SQLite.
  void BindText(int index, std::string_view text);
  void BindInt(int index, int64_t value);
  void BindDouble(int index, double value);

  // Returns SQLITE_ROW, SQLITE_DONE or an error code; never throws.
  int Step();
  // Clears the bindings and makes the statement ready to run again.
  void Reset();

  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back unless committed, so an error half-way through a schema change leaves nothing.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  void Commit();

 private:
  SqliteDatabase& db_;
  bool open_ = true;
};

}  // namespace engine
