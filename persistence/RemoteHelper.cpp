#include "persistence/RemoteHelper.h"

#include <utility>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"

using engine::json::ConversionError;
using engine::json::Json;

namespace {

std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string QuotedKey(std::string_view key) {
  std::string quoted(1, '"');
  quoted.append(key).push_back('"');
  return quoted;
}

void RequireObject(const Json& document, const std::string& sourceName) {
  if (!document.is_object()) {
    throw ConversionError(
        {}, "expected an object at the top, found " + std::string(document.type_name()),
        sourceName);
  }
}

template <class T>
T Convert(const Json& json, const std::string& key, const std::string& sourceName) {
  try {
    return engine::json::ToValue<T>(json, QuotedKey(key));
  } catch (const ConversionError& error) {
    throw ConversionError(error.path(), error.problem(), sourceName);
  }
}

}  // namespace

std::unique_ptr<RemoteHelper> RemoteHelper::instance;
std::string RemoteHelper::version;

RemoteHelper& RemoteHelper::GetInstance() {
  if (!instance) instance = std::make_unique<RemoteHelper>();
  return *instance;
}

std::string_view RemoteHelper::BuiltInPath(Document document) {
  switch (document) {
    case Document::EnemyGroups:
      return "tuning/enemyGroups.json";
    case Document::Bosses:
      return "tuning/bosses.json";
    case Document::IncrementalUnits:
      return "tuning/incrementalUnits.json";
  }
  throw std::out_of_range("unknown tuning document");
}

std::vector<EnemyGroupers::EnemyGroupData> RemoteHelper::GetEnemyGroupData(int32_t level) const {
  const Json stages = ParseDocument(Document::EnemyGroups);
  const std::string key = SelectStageKey(Document::EnemyGroups, stages, level);
  return Convert<std::vector<EnemyGroupers::EnemyGroupData>>(stages.at(key), key,
                                                             SourceName(Document::EnemyGroups));
}

EnemyGroupers::BossData RemoteHelper::GetBossData(int32_t level) const {
  const Json stages = ParseDocument(Document::Bosses);
  const std::string key = SelectStageKey(Document::Bosses, stages, level);
  return Convert<EnemyGroupers::BossData>(stages.at(key), key, SourceName(Document::Bosses));
}

RemoteHelper::IncrementalUnit RemoteHelper::GetIncrementalUnit(std::string_view name) const {
  const Json units = ParseDocument(Document::IncrementalUnits);
  const auto unit = units.find(std::string(name));
  if (unit == units.end()) return IncrementalUnit{};
  return Convert<IncrementalUnit>(*unit, std::string(name), SourceName(Document::IncrementalUnits));
}

void RemoteHelper::SetDocumentText(Document document, std::string text, std::string sourceName) {
  const std::string builtInName(FileName(BuiltInPath(document)));
  if (sourceName.empty()) sourceName = builtInName;
  RequireObject(engine::json::ParseTolerant(text, sourceName), sourceName);
  engine::Log::Info("Tuning document " + builtInName + " replaced" +
                    (sourceName == builtInName ? std::string() : " by " + sourceName));
  replacements_[static_cast<std::size_t>(document)] = Replacement{std::move(text), sourceName};
}

void RemoteHelper::ResetDocuments() {
  for (auto& replacement : replacements_) replacement.reset();
}

std::string_view RemoteHelper::DocumentText(Document document) const {
  const auto& replacement = replacements_[static_cast<std::size_t>(document)];
  if (replacement) return replacement->text;
  const auto builtIn = engine::FindEmbeddedFile(BuiltInPath(document));
  if (!builtIn) {
    throw LookupError("the built-in tuning document " + std::string(BuiltInPath(document)) +
                      " is missing from this build");
  }
  return *builtIn;
}

std::string RemoteHelper::SourceName(Document document) const {
  const auto& replacement = replacements_[static_cast<std::size_t>(document)];
  if (replacement) return replacement->sourceName;
  return std::string(FileName(BuiltInPath(document)));
}

Json RemoteHelper::ParseDocument(Document document) const {
  const std::string sourceName = SourceName(document);
  Json parsed = engine::json::ParseTolerant(DocumentText(document), sourceName);
  RequireObject(parsed, sourceName);
  return parsed;
}

// The member named by the level, else the member named by (count - 1): with the built-in
// documents a stage past the last plays a late stage again rather than failing.
std::string RemoteHelper::SelectStageKey(Document document, const Json& stages,
                                         int32_t level) const {
  const std::string key = std::to_string(level);
  if (stages.contains(key)) return key;
  const std::string sourceName = SourceName(document);
  if (stages.empty()) {
    throw LookupError(sourceName + ": no stage \"" + key + "\" and no stages to fall back on");
  }
  const std::string fallback = std::to_string(stages.size() - 1);
  if (!stages.contains(fallback)) {
    throw LookupError(sourceName + ": no stage \"" + key + "\" nor the fallback stage \"" +
                      fallback + "\"");
  }
  return fallback;
}
