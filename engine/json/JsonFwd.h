#pragma once
// engine::json::Json declared without the JSON library's definitions, for headers that only
// name the type in declarations (engine/json/Json.h has the whole of it).
#include <nlohmann/json_fwd.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

}  // namespace engine::json
