/*
 * Builds the skill database from an index document and one table document per skill. LoadSkillsDB
 * checks each index entry in turn and hands it to ReadSkill, which parses the table, creates the
 * skill and lets it read its own level rows. Parse and conversion errors are rethrown through Fail
 * as SkillDataError with the file name in front. The database is returned only after the last
 * entry succeeds, so a failure leaves no partial result.
 */
#include "progression/SkillsDBLoader.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"
#include "progression/SkillCatalog.h"

namespace Skills {

namespace {

struct SkillIndex {
  std::string dbName;
  std::vector<std::string> skills;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("dbName", dbName);
    field("skills", skills);
  }
};

// The levels member is left out because its row type differs per skill; the skill object reads it
// itself.
struct SkillTable {
  std::string uiName;
  std::string icon;
  bool isActiveSkill = false;

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("uiName", uiName);
    field("icon", icon);
    field("isActiveSkill", isActiveSkill);
  }
};

// Being noreturn lets callers end a branch here without a return value, as the catch block in
// ReadDocument does.
[[noreturn]] void Fail(std::string_view file, const std::string& problem) {
  throw SkillDataError(std::string(file) + ": " + problem);
}

std::optional<std::string> ReadEmbedded(std::string_view path) {
  if (const auto text = engine::FindEmbeddedFile(path)) return std::string(*text);
  return std::nullopt;
}

engine::json::Json ReadDocument(const DataFileReader& read, std::string_view file) {
  const std::optional<std::string> text = read(file);
  if (!text) Fail(file, "the file is missing");
  try {
    return engine::json::ParseTolerant(*text, file);
  } catch (const engine::json::ParseError& error) {
    Fail(file, "line " + std::to_string(error.line()) + ", column " +
                   std::to_string(error.column()) + ": " + error.problem());
  }
}

// Reads a record, turning a conversion problem into one message that names file and entry.
template <class Action>
void Converting(std::string_view file, Action action) {
  try {
    action();
  } catch (const engine::json::ConversionError& error) {
    // An empty path means the problem has no location inside the document, so no stray separator
    // is written.
    const std::string where = error.path().empty() ? std::string() : error.path() + ": ";
    Fail(file, where + error.problem());
  }
}

std::string TableFile(std::string_view name) {
  return "skills/" + std::string(name) + ".json";
}

// The caller must have checked that MakeSkill knows this name, because the result is used here
// without a null check.
std::shared_ptr<Skill> ReadSkill(const DataFileReader& read, SkillNames name) {
  const std::string file = TableFile(ToString(name));
  const engine::json::Json document = ReadDocument(read, file);
  if (!document.is_object()) Fail(file, "expected an object with uiName, icon and levels");
  std::shared_ptr<Skill> skill = MakeSkill(name);
  SkillTable table;
  Converting(file, [&] { table = engine::json::ToRecord<SkillTable>(document); });
  const engine::json::Json* rows = engine::json::detail::FindMember(document, "levels");
  // Absent, null and empty rows are refused here; a value that is not an array goes on to
  // ReadLevels and its conversion.
  if (!rows || rows->is_null() || (rows->is_array() && rows->empty())) {
    Fail(file, "levels: the table has no rows");
  }
  // The "levels" prefix makes error paths start at the document's member name.
  Converting(file, [&] { skill->ReadLevels(*rows, "levels"); });
  // An empty display name falls back to the identifier's text, such as "Damage".
  skill->uiName = table.uiName.empty() ? std::string(ToString(name)) : table.uiName;
  skill->iconName = table.icon;
  skill->isActiveSkill = table.isActiveSkill;
  return skill;
}

}  // namespace

std::shared_ptr<SkillsDB> LoadSkillsDB(const DataFileReader& read) {
  // Calling an empty std::function would throw, so the embedded reader takes its place.
  const DataFileReader reader = read ? read : DataFileReader(ReadEmbedded);
  const engine::json::Json document = ReadDocument(reader, kSkillIndexFile);
  SkillIndex index;
  Converting(kSkillIndexFile, [&] { index = engine::json::ToRecord<SkillIndex>(document); });
  if (index.skills.empty()) Fail(kSkillIndexFile, "skills: the table lists no skills");

  auto db = std::make_shared<SkillsDB>();
  db->dbName = index.dbName;
  for (std::size_t i = 0; i < index.skills.size(); ++i) {
    const std::string entry = "skills[" + std::to_string(i) + "]";
    const std::string& text = index.skills[i];
    const std::optional<SkillNames> name = SkillNameFromString(text);
    // None and Speed both have texts and parse successfully, so they need their own refusal.
    if (!name || *name == SkillNames::None || *name == SkillNames::Speed) {
      Fail(kSkillIndexFile, entry + ": there is no skill named \"" + text + "\"");
    }
    // Finds duplicates because every earlier entry is already in the database by now.
    if (db->GetSkill(*name)) {
      Fail(kSkillIndexFile, entry + ": \"" + text + "\" is listed twice");
    }
    // This instance is only a probe and is discarded; ReadSkill makes the one that is kept.
    if (!MakeSkill(*name)) {
      Fail(kSkillIndexFile, entry + ": the skill \"" + text + "\" is not in the game yet");
    }
    db->skills.emplace_back(ReadSkill(reader, *name));
  }
  return db;
}

std::shared_ptr<SkillsDB> SharedSkillsDB() {
  // The static is initialised once, even with concurrent first calls. If loading throws, it stays
  // uninitialised and the next call tries again.
  static const std::shared_ptr<SkillsDB> shared = LoadSkillsDB();
  return shared;
}

}  // namespace Skills
