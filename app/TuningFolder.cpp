/*
 * Replaces built-in tuning documents with files from a folder, in two passes. The first reads and
 * checks each file present and collects the texts in pending; the second hands them to
 * RemoteHelper. A failure in the first pass returns before anything has been handed over, which is
 * what keeps a folder from being half applied.
 */
#include "app/TuningFolder.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "persistence/RemoteHelper.h"

namespace app {
namespace {

constexpr RemoteHelper::Document kDocuments[] = {RemoteHelper::Document::EnemyGroups,
                                                 RemoteHelper::Document::Bosses,
                                                 RemoteHelper::Document::IncrementalUnits};

std::string FileNameOf(RemoteHelper::Document document) {
  return std::filesystem::path(std::string(RemoteHelper::BuiltInPath(document)))
      .filename()
      .string();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

struct PendingDocument {
  RemoteHelper::Document document;
  std::string text;
  std::string sourceName;
};

}  // namespace

TuningLoadResult LoadTuningFolder(const std::filesystem::path& folder) {
  TuningLoadResult result;
  std::error_code error;
  // The error_code overload returns false for a missing path instead of throwing, so that case
  // gets the message below too.
  if (!std::filesystem::is_directory(folder, error)) {
    result.ok = false;
    result.error = "--tuning-dir " + folder.string() + ": not a folder";
    return result;
  }
  std::vector<PendingDocument> pending;
  for (const auto document : kDocuments) {
    const std::filesystem::path path = folder / FileNameOf(document);
    if (!std::filesystem::exists(path, error)) continue;
    auto text = ReadWholeFile(path);
    if (!text) {
      result.ok = false;
      result.error = path.string() + ": cannot be read";
      return result;
    }
    try {
      // The check reports problems by throwing; the path goes in with the text, and the
      // exception's message becomes the result's error.
      RemoteHelper::CheckDocumentText(document, *text, path.string());
    } catch (const std::exception& problem) {
      result.ok = false;
      result.error = problem.what();
      return result;
    }
    pending.push_back({document, std::move(*text), path.string()});
  }
  // No early return is left from here on. Keep new checks in the loop above.
  auto& remote = RemoteHelper::GetInstance();
  for (auto& document : pending) {
    remote.SetDocumentText(document.document, std::move(document.text), document.sourceName);
  }
  // A folder with none of the files is still a success, with 0 replaced.
  result.replaced = static_cast<int>(pending.size());
  return result;
}

}  // namespace app
