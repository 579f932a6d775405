#pragma once
// Reads JSON whose member names may be written without quotes, as the tuning documents do
// (`{ maxLevel: 100, "offset": 1 }`). Only a bare identifier ([A-Za-z_$][A-Za-z0-9_$]*) in
// member-name position followed by ':' is accepted as a name; everything else must be plain
// JSON, and string contents are never touched. Any other syntax error is still an error.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine::json {

// A malformed document. what() reads "source:line:column: problem"; line and column are
// 1-based, counted in bytes of the text as it was written, and point at the character where
// the reader noticed the problem.
class ParseError : public std::runtime_error {
 public:
  ParseError(std::string sourceName, std::size_t line, std::size_t column, std::string problem);

  const std::string& sourceName() const { return sourceName_; }
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string sourceName_;
  std::size_t line_;
  std::size_t column_;
  std::string problem_;
};

// Throws ParseError; sourceName only labels the message.
Json ParseTolerant(std::string_view text, std::string_view sourceName);

}  // namespace engine::json
