/*
 * Turns the text of the looks document into a SkillLookData in two steps: the tolerant parser and
 * the record conversion fill a LookRecord with raw strings and key lists, then each member becomes
 * a pair of colours or a curve. ParseError and ConversionError both leave as SkillLookDataError,
 * so a caller handles one type. BuiltinSkillLooks takes the same path once, on the embedded
 * document, and keeps the result.
 */
#include "content/progression/SkillLookData.h"

#include <optional>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"

namespace content {

namespace {

struct ColourRecord {
  std::string color;
  std::string glow;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("color", color);
    field("glow", glow);
  }
};

struct LookRecord {
  ColourRecord gloves, groundFist, chain, skyFist, ring, worm, shield, fire, freeze;
  std::vector<CurveKeyRecord> grenadeHeight, grenadeProgress;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("gloves", gloves);
    field("groundFist", groundFist);
    field("chain", chain);
    field("skyFist", skyFist);
    field("ring", ring);
    field("worm", worm);
    field("shield", shield);
    field("fire", fire);
    field("freeze", freeze);
    field("grenadeHeight", grenadeHeight);
    field("grenadeProgress", grenadeProgress);
  }
};

SkillColours Colours(const ColourRecord& record, const std::string& path) {
  return {ColorAt(record.color, path + ".color"), ColorAt(record.glow, path + ".glow")};
}

engine::Curve CurveOf(const std::vector<CurveKeyRecord>& keys, const std::string& path) {
  // Refused before any key is read: two keys are the shortest list that describes a course.
  if (keys.size() < 2) throw engine::json::ConversionError(path, "needs at least 2 keys");
  engine::Curve curve;
  ReadCurve(keys, curve);
  return curve;
}

}  // namespace

SkillLookData ParseSkillLookData(std::string_view text, std::string_view fileName) {
  try {
    const auto record =
        engine::json::ToRecord<LookRecord>(engine::json::ParseTolerant(text, fileName));
    SkillLookData data;
    data.gloves = Colours(record.gloves, "gloves");
    data.groundFist = Colours(record.groundFist, "groundFist");
    data.chain = Colours(record.chain, "chain");
    data.skyFist = Colours(record.skyFist, "skyFist");
    data.ring = Colours(record.ring, "ring");
    data.worm = Colours(record.worm, "worm");
    data.shield = Colours(record.shield, "shield");
    data.fire = Colours(record.fire, "fire");
    data.freeze = Colours(record.freeze, "freeze");
    data.grenadeHeight = CurveOf(record.grenadeHeight, "grenadeHeight");
    data.grenadeProgress = CurveOf(record.grenadeProgress, "grenadeProgress");
    return data;
  } catch (const engine::json::ParseError& error) {
    throw SkillLookDataError(error.what());
  } catch (const engine::json::ConversionError& error) {
    // The conversion only knows the member's path, so the file name is put in front here; the
    // parser was handed the name itself.
    throw SkillLookDataError(std::string(fileName) + ": " + error.what());
  }
}

const SkillLookData& BuiltinSkillLooks() {
  // Initialised on the first call, once even with several threads; if the lambda throws, the next
  // call tries again.
  static const SkillLookData looks = [] {
    const std::optional<std::string_view> text = engine::FindEmbeddedFile(kSkillLookFile);
    if (!text) throw SkillLookDataError(std::string(kSkillLookFile) + ": the file is missing");
    return ParseSkillLookData(*text, kSkillLookFile);
  }();
  return looks;
}

}  // namespace content
