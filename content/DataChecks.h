#pragma once
// Reading helpers every designer data file shares: colours written "#RRGGBB[AA]", names from a
// fixed list and curves as key lists. A bad value throws engine::json::ConversionError with the
// member's path, so the file's loader can name the file and the member in one message.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Curve.h"

namespace content {

glm::vec4 ColorAt(const std::string& text, const std::string& path);
void CheckColor(const std::string& text, const std::string& path);
// An empty text keeps `out` as it is (the code's default).
void ReadColor(const std::string& text, const std::string& path, glm::vec4& out);
void CheckOneOf(const std::string& text, const std::string& path,
                std::initializer_list<std::string_view> names);

// One key of a curve as the data writes it: time, value and the slopes in and out.
struct CurveKeyRecord {
  float t = 0, v = 0, in = 0, out = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("t", t);
    field("v", v);
    field("in", in);
    field("out", out);
  }
};

// No keys keeps the code's default curve.
void ReadCurve(const std::vector<CurveKeyRecord>& keys, engine::Curve& out);

}  // namespace content
