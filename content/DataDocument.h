#pragma once
// The one loader of the designer documents under data/. Every document is read the same way:
//
//   struct LevelRecord {                  // the document as written (engine/json/RecordFields.h)
//     int enemyCount = 0;
//     float duration = 0;
//     RECORD_FIELDS(enemyCount, duration)
//   };
//   Level ReadLevel(std::string_view text, std::string_view file) {
//     return ReadDocument<LevelRecord>(text, file, [](const LevelRecord& record) {
//       CheckRange(record.enemyCount, 0, 5000, "enemyCount");  // ranges sit next to the reads
//       return Level{...};
//     });
//   }
//   const Level& LoadLevel() {
//     static const Level level = LoadDocument("arena/level.json", ReadLevel);
//     return level;
//   }
//
// Whatever is wrong - bad syntax, a member of the wrong type, a value out of its range, a file
// that was not built in - ends as one DataError reading "file: member: what is wrong", so the
// checks (content/DataChecks.h) name only the member and the loader adds the file.
#include <string>
#include <string_view>
#include <utility>

#include "content/DataError.h"
#include "engine/json/Records.h"

namespace content {

// The parsed text; a syntax error is a DataError whose member is "line L, column C".
engine::json::Json ParseDocument(std::string_view text, std::string_view file);

// Reads `text` into Record and gives it to `convert`, which checks the values and builds the
// result; a ConversionError from either becomes a DataError naming `file`.
template <class Record, class Convert>
auto ReadDocument(std::string_view text, std::string_view file, Convert&& convert) {
  const engine::json::Json json = ParseDocument(text, file);
  try {
    return std::forward<Convert>(convert)(engine::json::ToRecord<Record>(json));
  } catch (const engine::json::ConversionError& error) {
    throw DataError(std::string(file), error.path(), error.problem());
  }
}

// "data/<path>", the name the built-in document has in messages.
std::string BuiltInDocumentName(std::string_view path);
// The text compiled into the binary from data/<path>; a DataError when it was not.
std::string_view BuiltInDocumentText(std::string_view path);

// Reads the built-in document with `read(text, file)`; throws DataError.
template <class Read>
auto LoadDocument(std::string_view path, Read&& read) {
  return read(BuiltInDocumentText(path), BuiltInDocumentName(path));
}

// As LoadDocument, but a broken document is logged once as an error and gives `fallback`, for
// documents the game can play without (its looks and sounds).
void LogDataError(const DataError& error);
template <class Read, class Result>
Result LoadDocumentOr(std::string_view path, Read&& read, Result fallback) {
  try {
    return LoadDocument(path, std::forward<Read>(read));
  } catch (const DataError& error) {
    LogDataError(error);
    return fallback;
  }
}

}  // namespace content
