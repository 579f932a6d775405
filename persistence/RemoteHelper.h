#pragma once
// The single source of the tuning documents: the enemy groups and the boss of every stage,
// the start experience and the incremental upgrades. Each document is JSON built into the
// game (data/tuning/) and is parsed anew on every request; requests come once per stage build
// and once per upgrade name, so nothing is cached. A document's text can be replaced, e.g. by
// files given on the command line, and restored to the built-in one.
//
// Errors: malformed text throws engine::json::ParseError naming the document and the position;
// data of the wrong shape, a missing member or a value outside its range
// (persistence/TuningChecks.h) throws engine::json::ConversionError naming the document and the
// member; a stage document with no members at all, or without the stage it falls back on,
// throws RemoteHelper::LookupError.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "persistence/TuningRecords.h"

class RemoteHelper {
 public:
  enum class InterPlacement : int32_t { OnComplete = 0, InGame = 1 };

  struct IncrementalUnit {
    int32_t maxLevel = 0;
    float offset = 0;
    float price = 0;
    float effectAmplitude = 0;
    float priceMultiplier = 0;

    bool operator==(const IncrementalUnit&) const = default;

    template <class Visitor>
    void VisitFields(Visitor&& field) {
      field("maxLevel", maxLevel);
      field("offset", offset);
      field("price", price);
      field("effectAmplitude", effectAmplitude);
      field("priceMultiplier", priceMultiplier);
    }
  };

  enum class Document { EnemyGroups, Bosses, IncrementalUnits };

  class LookupError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static RemoteHelper& GetInstance();

  static std::string version;
  bool isUpToDate = false;

  int32_t GetStartXPAmount() const { return 25; }

  std::string_view GetEnemyGroupDataRemote() const { return DocumentText(Document::EnemyGroups); }
  std::vector<EnemyGroupers::EnemyGroupData> GetEnemyGroupData(int32_t level) const;

  std::string_view GetBossDataRemote() const { return DocumentText(Document::Bosses); }
  EnemyGroupers::BossData GetBossData(int32_t level) const;

  std::string_view GetIncrementalUnitString() const {
    return DocumentText(Document::IncrementalUnits);
  }
  IncrementalUnit GetIncrementalUnit(std::string_view name) const;

  // Replaces a document's text; sourceName labels its errors (default: the built-in file's
  // name). The text is parsed here, and a malformed one throws ParseError and leaves the
  // current text in place; whoever takes documents from outside checks them whole first
  // (CheckDocumentText), as the tuning folder does.
  void SetDocumentText(Document document, std::string text, std::string sourceName = {});
  // Reads every entry of a document as the game would and checks it (persistence/TuningChecks.h);
  // throws ParseError, ConversionError or LookupError naming the file and the member.
  static void CheckDocumentText(Document document, std::string_view text,
                                const std::string& sourceName);
  void CheckDocument(Document document) const;  // the text in use
  // Back to the built-in texts.
  void ResetDocuments();
  // Whether a document's text was replaced (and not reset since).
  bool IsReplaced(Document document) const {
    return replacements_[static_cast<std::size_t>(document)].has_value();
  }

  // The built-in document's name under data/, e.g. "tuning/enemyGroups.json".
  static std::string_view BuiltInPath(Document document);

 private:
  struct Replacement {
    std::string text;
    std::string sourceName;
  };

  std::string_view DocumentText(Document document) const;
  std::string SourceName(Document document) const;
  engine::json::Json ParseDocument(Document document) const;
  static std::string SelectStageKey(const std::string& sourceName, const engine::json::Json& stages,
                                    int32_t level);
  // The member named (count - 1), which stages without their own key play.
  static std::string RequireFallbackStage(const std::string& sourceName,
                                          const engine::json::Json& stages);

  static std::unique_ptr<RemoteHelper> instance;
  std::array<std::optional<Replacement>, 3> replacements_;
};
