#pragma once
// Checks every designer document shares (content/DataDocument.h reads them): colours written
// "#RRGGBB[AA]", names from a fixed list, the sane range of a number, and curves as key lists.
// A bad value throws engine::json::ConversionError with the member's path; the document's
// loader adds the file, so the message reads "file: member: what is wrong".
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Curve.h"
#include "engine/json/RecordFields.h"

namespace content {

// "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument for anything else.
glm::vec4 ParseColor(std::string_view text);

glm::vec4 ColorAt(const std::string& text, const std::string& path);
void CheckColor(const std::string& text, const std::string& path);
// An empty text keeps `out` as it is (the code's default).
void ReadColor(const std::string& text, const std::string& path, glm::vec4& out);
void CheckOneOf(const std::string& text, const std::string& path,
                std::initializer_list<std::string_view> names);

// min <= value <= max (NaN never is): counts, durations, speeds, radii and indexes each state
// the range the game can live with next to where they are read.
void CheckRange(double value, double min, double max, const std::string& path);
void CheckPositive(double value, const std::string& path);
void CheckNotNegative(double value, const std::string& path);

// One key of a curve as the data writes it: time, value and the slopes in and out.
struct CurveKeyRecord {
  float t = 0, v = 0, in = 0, out = 0;
  RECORD_FIELDS(t, v, in, out)
};
using CurveRecord = std::vector<CurveKeyRecord>;

engine::Curve ToCurve(const CurveRecord& keys);
// No keys keeps the code's default curve.
void ReadCurve(const CurveRecord& keys, engine::Curve& out);

}  // namespace content
