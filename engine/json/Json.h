#pragma once
// The engine's JSON value. Ordered, because several of the game's formats fix the order in
// which members are written and a reader must not shuffle them on the way through.
#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

}  // namespace engine::json
