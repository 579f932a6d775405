/*
 * Wraps SQLite connections, prepared statements and transactions in objects that release them on
 * destruction. Failures become SqliteError through Check, except that Step returns its code for
 * the caller to pass to Check. A statement is bound, stepped and reset in that order before it is
 * reused, and a transaction works on a connection that must outlive it.
 */
#include "engine/store/SqliteDatabase.h"

#include <cctype>
#include <string>
#include <utility>

namespace engine {

SqliteDatabase SqliteDatabase::Open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // EXRESCODE makes even the open call report extended codes; SqliteError::PrimaryCode masks them
  // down to the basic one.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
  const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  SqliteDatabase owner(db);  // a failed open still hands back a handle that must be closed
  if (code != SQLITE_OK) {
    // The message is copied into the exception before owner closes the handle. The handle is null
    // when SQLite could not allocate it, so the text then comes from the code alone.
    throw SqliteError(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  }
  return owner;
}

namespace {

// A path as the file name of a SQLite URI: everything but unreserved characters and '/' escaped.
std::string UriPath(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // Unsigned, because a negative char would be invalid for isalnum and would index outside kHex. A
  // space (0x20) becomes "%20", and '?' becomes "%3F" instead of starting the URI's parameters.
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 15]);
    }
  }
  return uri;
}

}  // namespace

SqliteDatabase SqliteDatabase::OpenReadOnly(const std::filesystem::path& file, bool immutable) {
  sqlite3* db = nullptr;
  const std::string uri = UriPath(file) + (immutable ? "?immutable=1" : "?mode=ro");
  // Without SQLITE_OPEN_URI the parameters could be taken as part of the file name. There is no
  // CREATE flag, so a missing file is an error.
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE;
  const int code = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
  SqliteDatabase owner(db);
  if (code != SQLITE_OK) {
    throw SqliteError(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  }
  return owner;
}

SqliteDatabase::~SqliteDatabase() {
  // The v2 close waits for statements that are still open, so a SqliteStatement may be destroyed
  // after its database.
  if (db_) sqlite3_close_v2(db_);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    if (db_) sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

std::string SqliteDatabase::LastError() const {
  return db_ ? sqlite3_errmsg(db_) : "no database";
}

void SqliteDatabase::Execute(const char* sql) {
  Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

void SqliteDatabase::Check(int code) const {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
  // LastError describes the connection's most recent call, so Check must run before another call
  // replaces the message.
  throw SqliteError(code, LastError());
}

SqliteStatement::SqliteStatement(const SqliteDatabase& db, std::string_view sql) {
  // The length is passed because a string_view need not end in a null character.
  db.Check(sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

// The bound text is only read during the Step() that follows, while the caller still owns it,
// so SQLite need not copy it.
void SqliteStatement::BindText(int index, std::string_view text) {
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
}

int SqliteStatement::Step() {
  return sqlite3_step(stmt_);
}

void SqliteStatement::Reset() {
  // sqlite3_reset keeps the bindings, so they are cleared separately; this also drops pointers to
  // text the caller may be about to free.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // Asked after the text, since fetching the text may convert the value and change its byte count.
  // Using the size keeps embedded null characters.
  const int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
  // IMMEDIATE takes the write lock now, so a competing writer shows up here and not at a later
  // statement.
  db_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  // Calls sqlite3_exec directly because Execute could throw from a destructor.
  if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
  db_.Execute("COMMIT");
  // Reached only if COMMIT succeeded; otherwise Execute throws and the destructor still rolls
  // back.
  open_ = false;
}

}  // namespace engine
