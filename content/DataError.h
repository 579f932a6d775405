#pragma once
// The one error of the designer documents (content/DataDocument.h): "file: member: what is
// wrong". Kept apart so a caller can catch it without the JSON reader in its includes.
#include <stdexcept>
#include <string>

namespace content {

class DataError : public std::runtime_error {
 public:
  // An empty member is left out of the message (a problem of the whole document).
  DataError(std::string file, std::string member, std::string problem);

  const std::string& file() const { return file_; }
  const std::string& member() const { return member_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string member_;
  std::string problem_;
};

}  // namespace content
