#include "engine/json/TolerantParser.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine::json {
namespace {

bool IsJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

bool IsIdentifierPart(char c) {
  return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool IsNumberPart(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Index just past the string literal that opens at `start`, or the end of the text when it is
// never closed (the JSON parser then reports that).
std::size_t SkipString(std::string_view text, std::size_t start) {
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    if (text[i] == '"') return i + 1;
    if (text[i] == '\\') ++i;
  }
  return text.size();
}

// The text with its bare member names quoted (left empty when no name needed quotes), and
// where the added quotes are, so that an error position in it can be traced back to the text
// as written.
struct QuotedText {
  std::string text;
  std::vector<std::size_t> addedQuotes;  // ascending indexes into `text`, opening then closing
  // The first bare name with no ':' after it. The JSON parser would only call it an invalid
  // literal, so this message is used when the parser fails there (and not earlier).
  struct MissingColon {
    std::size_t nameStart = 0;
    std::size_t where = 0;
    std::string problem;
  };
  std::optional<MissingColon> missingColon;
};

// Copies the text only when a name needs quotes; most documents are plain JSON.
QuotedText QuoteBareMemberNames(std::string_view source) {
  QuotedText result;
  std::size_t copied = 0;  // source before this index is already in result.text
  const auto addQuote = [&](std::size_t at) {
    if (result.addedQuotes.empty()) result.text.reserve(source.size() + source.size() / 8);
    result.text.append(source.substr(copied, at - copied));
    copied = at;
    result.addedQuotes.push_back(result.text.size());
    result.text += '"';
  };
  std::vector<bool> insideObject;
  bool atMemberName = false;
  std::size_t i = 0;
  while (i < source.size()) {
    const char c = source[i];
    if (IsJsonSpace(c)) {
      ++i;
      continue;
    }
    if (c == '"') {
      i = SkipString(source, i);
      atMemberName = false;
      continue;
    }
    if (atMemberName && IsIdentifierStart(c)) {
      std::size_t end = i + 1;
      while (end < source.size() && IsIdentifierPart(source[end])) ++end;
      std::size_t next = end;
      while (next < source.size() && IsJsonSpace(source[next])) ++next;
      if (next < source.size() && source[next] == ':') {
        addQuote(i);
        addQuote(end);
      } else if (!result.missingColon) {
        result.missingColon = QuotedText::MissingColon{
            i, next,
            "expected ':' after member name \"" + std::string(source.substr(i, end - i)) + "\""};
      }
      i = end;
      atMemberName = false;
      continue;
    }
    switch (c) {
      case '{':
        insideObject.push_back(true);
        atMemberName = true;
        break;
      case '[':
        insideObject.push_back(false);
        atMemberName = false;
        break;
      case '}':
      case ']':
        if (!insideObject.empty()) insideObject.pop_back();
        atMemberName = false;
        break;
      case ',':
        atMemberName = !insideObject.empty() && insideObject.back();
        break;
      default:
        atMemberName = false;
        break;
    }
    ++i;
  }
  if (!result.addedQuotes.empty()) result.text.append(source.substr(copied));
  return result;
}

std::size_t ToSourceIndex(const QuotedText& quoted, std::size_t index) {
  const auto& added = quoted.addedQuotes;
  const auto before = std::lower_bound(added.begin(), added.end(), index);
  std::size_t source = index - static_cast<std::size_t>(before - added.begin());
  // An added closing quote stands for the name it closes: point at the name's last letter.
  const bool isClosingQuote =
      before != added.end() && *before == index && (before - added.begin()) % 2 == 1;
  if (isClosingQuote) --source;
  return source;
}

std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t index) {
  index = std::min(index, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < index; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, index - lineStart + 1};
}

// The parser's message without its own framing ("[json.exception...] parse error at line..,
// syntax error while parsing ... - "), and without its "last read" echo, which would show the
// quotes added to bare names; the position already says where.
std::string DescribeProblem(std::string_view message) {
  const bool atMemberName = message.find("while parsing object key") != std::string_view::npos;
  const std::size_t syntax = message.find("syntax error ");
  if (syntax != std::string_view::npos) {
    const std::size_t dash = message.find("- ", syntax);
    if (dash != std::string_view::npos) message.remove_prefix(dash + 2);
  }
  std::string problem(message);
  const std::size_t lastRead = problem.find("; last read: '");
  if (lastRead != std::string::npos) {
    const std::size_t expected = problem.rfind("'; expected ");
    if (expected != std::string::npos && expected > lastRead) {
      problem.erase(lastRead, expected + 1 - lastRead);
    } else {
      problem.erase(lastRead);
    }
  }
  // Names need no quotes here, so "string literal" would mislead.
  const std::string_view stringLiteral = "expected string literal";
  const std::size_t expected = problem.find(stringLiteral);
  if (atMemberName && expected != std::string::npos) {
    problem.replace(expected, stringLiteral.size(), "expected a member name");
  }
  return problem;
}

// The parser names a number too large for a double by its text only; find that number
// (outside strings) so the error still carries a position.
std::size_t FindNumber(std::string_view text, std::string_view literal) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      i = SkipString(text, i);
      continue;
    }
    if (IsIdentifierStart(text[i])) {
      while (i < text.size() && IsIdentifierPart(text[i])) ++i;
      continue;
    }
    if (IsNumberPart(text[i])) {
      std::size_t end = i;
      while (end < text.size() && IsNumberPart(text[end])) ++end;
      if (text.substr(i, end - i) == literal) return i;
      i = end;
      continue;
    }
    ++i;
  }
  return 0;
}

std::string QuotedLiteral(std::string_view message) {
  const std::size_t open = message.find('\'');
  const std::size_t close = message.rfind('\'');
  if (open == std::string_view::npos || close <= open) return {};
  return std::string(message.substr(open + 1, close - open - 1));
}

}  // namespace

ParseError::ParseError(std::string sourceName, std::size_t line, std::size_t column,
                       std::string problem)
    : std::runtime_error(sourceName + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": " + problem),
      sourceName_(std::move(sourceName)),
      line_(line),
      column_(column),
      problem_(std::move(problem)) {}

Json ParseTolerant(std::string_view text, std::string_view sourceName) {
  const QuotedText quoted = QuoteBareMemberNames(text);
  const std::string_view parsed = quoted.addedQuotes.empty() ? text : quoted.text;
  try {
    return Json::parse(parsed);
  } catch (const Json::parse_error& error) {
    const std::size_t lastRead = error.byte == 0 ? 0 : error.byte - 1;
    const std::size_t where = ToSourceIndex(quoted, std::min(lastRead, parsed.size()));
    if (quoted.missingColon && where >= quoted.missingColon->nameStart) {
      const auto [line, column] = LineAndColumn(text, quoted.missingColon->where);
      throw ParseError(std::string(sourceName), line, column, quoted.missingColon->problem);
    }
    const auto [line, column] = LineAndColumn(text, where);
    throw ParseError(std::string(sourceName), line, column, DescribeProblem(error.what()));
  } catch (const Json::out_of_range& error) {
    const std::string literal = QuotedLiteral(error.what());
    const auto [line, column] = LineAndColumn(text, FindNumber(text, literal));
    throw ParseError(std::string(sourceName), line, column, "number out of range: " + literal);
  }
}

}  // namespace engine::json
