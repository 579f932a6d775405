/*
 * Gives syntax errors and documents that were not built in the same exception type and message
 * layout. A load fetches the embedded text by path and parses it under its display name; the
 * header's templates then convert the result.
 */
#include "content/DataDocument.h"

#include <optional>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Log.h"
#include "engine/json/TolerantParser.h"

namespace content {
namespace {

std::string Compose(const std::string& file, const std::string& member,
                    const std::string& problem) {
  std::string message = file + ": ";
  if (!member.empty()) message += member + ": ";
  return message + problem;
}

}  // namespace

// The base class is initialised first, so the message is composed before the members move the
// strings away.
DataError::DataError(std::string file, std::string member, std::string problem)
    : std::runtime_error(Compose(file, member, problem)),
      file_(std::move(file)),
      member_(std::move(member)),
      problem_(std::move(problem)) {}

engine::json::Json ParseDocument(std::string_view text, std::string_view file) {
  try {
    return engine::json::ParseTolerant(text, file);
  } catch (const engine::json::ParseError& error) {
    throw DataError(
        std::string(file),
        "line " + std::to_string(error.line()) + ", column " + std::to_string(error.column()),
        error.problem());
  }
}

std::string BuiltInDocumentName(std::string_view path) {
  return "data/" + std::string(path);
}

std::string_view BuiltInDocumentText(std::string_view path) {
  // The look-up takes the bare path; the "data/" prefix is added for messages.
  const std::optional<std::string_view> text = engine::FindEmbeddedFile(path);
  if (!text) throw DataError(BuiltInDocumentName(path), "", "not built into the game");
  return *text;
}

void LogDataError(const DataError& error) {
  engine::Log::Error(error.what());
}

}  // namespace content
