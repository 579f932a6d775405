/*
 * Turns tuning documents into checked records. A request takes the replacement text if one is set
 * and the embedded file otherwise, parses it, picks a member, converts it and runs the member and
 * range checks on it. CheckDocumentText sends each entry of a whole text through the same Read
 * functions, so checking and playing apply the same rules. Conversion errors are caught on the way
 * out and rethrown with the document's name. The state behind it all is the array of replacements,
 * indexed by the Document value.
 */
#include "persistence/RemoteHelper.h"

#include <utility>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"
#include "persistence/TuningChecks.h"

using engine::json::ConversionError;
using engine::json::Json;

namespace {

std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // A path without a slash is already a bare name and is returned whole. The result is a view into
  // path, so it lives no longer than the text behind path.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string QuotedKey(std::string_view key) {
  std::string quoted(1, '"');
  quoted.append(key).push_back('"');
  return quoted;
}

void RequireObject(const Json& document, const std::string& sourceName) {
  // Lookups by member name and the items() loops below rely on an object at the top, so an array
  // or a bare number is refused before they run.
  if (!document.is_object()) {
    throw ConversionError(
        {}, "expected an object at the top, found " + std::string(document.type_name()),
        sourceName);
  }
}

template <class T>
T Convert(const Json& json, const std::string& key, const std::string& sourceName) {
  try {
    // The quoted key becomes the start of the error path, so a bad value inside a stage is
    // reported under that stage's name.
    return engine::json::ToValue<T>(json, QuotedKey(key));
  } catch (const ConversionError& error) {
    throw ConversionError(error.path(), error.problem(), sourceName);
  }
}

// Runs `check` and gives a ConversionError it throws the document's name.
template <class Check>
void InDocument(const std::string& sourceName, Check&& check) {
  try {
    check();
  } catch (const ConversionError& error) {
    throw ConversionError(error.path(), error.problem(), sourceName);
  }
}

std::string RecordPath(const std::string& key, std::size_t index) {
  // For key "4" and index 2 this gives "4"[2], quotes included.
  return QuotedKey(key) + "[" + std::to_string(index) + "]";
}

std::vector<EnemyGroupers::EnemyGroupData> ReadGroups(const Json& stages, const std::string& key,
                                                      const std::string& sourceName) {
  const Json& stage = stages.at(key);
  // Conversion comes first: once it succeeds the stage is known to be a list of records, and
  // stage[i] is the JSON behind groups[i]. The member check needs that raw JSON, while the range
  // check works on the converted record.
  auto groups = Convert<std::vector<EnemyGroupers::EnemyGroupData>>(stage, key, sourceName);
  InDocument(sourceName, [&] {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      TuningChecks::RequireGroupMembers(stage[i], RecordPath(key, i));
      TuningChecks::CheckEnemyGroup(groups[i], RecordPath(key, i));
    }
  });
  return groups;
}

EnemyGroupers::BossData ReadBoss(const Json& stages, const std::string& key,
                                 const std::string& sourceName) {
  const Json& stage = stages.at(key);
  auto boss = Convert<EnemyGroupers::BossData>(stage, key, sourceName);
  InDocument(sourceName, [&] {
    TuningChecks::RequireBossMembers(stage, QuotedKey(key));
    TuningChecks::CheckBoss(boss, QuotedKey(key));
  });
  return boss;
}

RemoteHelper::IncrementalUnit ReadUnit(const Json& json, const std::string& name,
                                       const std::string& sourceName) {
  auto unit = Convert<RemoteHelper::IncrementalUnit>(json, name, sourceName);
  InDocument(sourceName, [&] {
    TuningChecks::RequireIncrementalUnitMembers(json, QuotedKey(name));
    TuningChecks::CheckIncrementalUnit(unit, QuotedKey(name));
  });
  return unit;
}

}  // namespace

std::unique_ptr<RemoteHelper> RemoteHelper::instance;
std::string RemoteHelper::version;

RemoteHelper& RemoteHelper::GetInstance() {
  // Created on the first call and reused by later ones, so a document replaced through this
  // instance stays replaced for every later caller of GetInstance.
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
  // Reached only by a value outside the enumeration. A new Document value needs a case above and a
  // larger replacements_ array.
  throw std::out_of_range("unknown tuning document");
}

std::vector<EnemyGroupers::EnemyGroupData> RemoteHelper::GetEnemyGroupData(int32_t level) const {
  const Json stages = ParseDocument(Document::EnemyGroups);
  const std::string sourceName = SourceName(Document::EnemyGroups);
  // Parsing, key selection and reading all get the same sourceName, so whichever step throws names
  // the same document.
  return ReadGroups(stages, SelectStageKey(sourceName, stages, level), sourceName);
}

EnemyGroupers::BossData RemoteHelper::GetBossData(int32_t level) const {
  const Json stages = ParseDocument(Document::Bosses);
  const std::string sourceName = SourceName(Document::Bosses);
  return ReadBoss(stages, SelectStageKey(sourceName, stages, level), sourceName);
}

RemoteHelper::IncrementalUnit RemoteHelper::GetIncrementalUnit(std::string_view name) const {
  const Json units = ParseDocument(Document::IncrementalUnits);
  const auto unit = units.find(std::string(name));
  // An unknown name is not an error: it yields a unit with every field 0, including maxLevel. Only
  // units that are present go through the checks.
  if (unit == units.end()) return IncrementalUnit{};
  return ReadUnit(*unit, std::string(name), SourceName(Document::IncrementalUnits));
}

void RemoteHelper::CheckDocumentText(Document document, std::string_view text,
                                     const std::string& sourceName) {
  const Json parsed = engine::json::ParseTolerant(text, sourceName);
  RequireObject(parsed, sourceName);
  // Units are looked up by name and have no fallback, so an empty units document passes, unlike an
  // empty stage document.
  if (document == Document::IncrementalUnits) {
    for (const auto& [name, unit] : parsed.items()) ReadUnit(unit, name, sourceName);
    return;
  }
  // Every stage is read as the game would read it, and the fallback stage must be there: a
  // stage past the last (or in a gap between keys) plays it.
  for (const auto& [key, stage] : parsed.items()) {
    if (document == Document::EnemyGroups) {
      ReadGroups(parsed, key, sourceName);
    } else {
      ReadBoss(parsed, key, sourceName);
    }
  }
  // This must precede the fallback check, which subtracts 1 from the unsigned member count and
  // would wrap round at zero.
  if (parsed.empty()) throw LookupError(sourceName + ": has no stages");
  RequireFallbackStage(sourceName, parsed);
}

void RemoteHelper::CheckDocument(Document document) const {
  CheckDocumentText(document, DocumentText(document), SourceName(document));
}

void RemoteHelper::SetDocumentText(Document document, std::string text, std::string sourceName) {
  const std::string builtInName(FileName(BuiltInPath(document)));
  if (sourceName.empty()) sourceName = builtInName;
  // Parsing happens before anything is stored, so a throw leaves the earlier text in use. Only the
  // syntax and the top-level object are tested here; entries are checked when they are read.
  RequireObject(engine::json::ParseTolerant(text, sourceName), sourceName);
  engine::Log::Info("Tuning document " + builtInName + " replaced" +
                    (sourceName == builtInName ? std::string() : " by " + sourceName));
  replacements_[static_cast<std::size_t>(document)] = Replacement{std::move(text), sourceName};
}

void RemoteHelper::ResetDocuments() {
  for (auto& replacement : replacements_) replacement.reset();
}

// The view points into the replacement's own string when there is one, so replacing or resetting
// that document invalidates it.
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
  // Must choose between replacement and built-in file exactly as DocumentText does, or errors
  // would name the wrong document.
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
std::string RemoteHelper::SelectStageKey(const std::string& sourceName, const Json& stages,
                                         int32_t level) {
  const std::string key = std::to_string(level);
  // With keys "1" to "10", level 4 plays "4". Level 11 has no key, so the count of 10 gives the
  // fallback "9", which is not the last stage.
  if (stages.contains(key)) return key;
  if (stages.empty()) {
    throw LookupError(sourceName + ": no stage \"" + key + "\" and no stages to fall back on");
  }
  return RequireFallbackStage(sourceName, stages);
}

std::string RemoteHelper::RequireFallbackStage(const std::string& sourceName, const Json& stages) {
  // Expects at least one stage; both callers rule out an empty object first. Keys "0", "1" and "3"
  // make a count of 3, so "2" is required and its absence throws.
  const std::string fallback = std::to_string(stages.size() - 1);
  if (!stages.contains(fallback)) {
    throw LookupError(sourceName + ": no stage \"" + fallback +
                      "\" to fall back on (the stages must be numbered without gaps)");
  }
  return fallback;
}
