#pragma once
// One stored value of the key-value store. The kind numbers are written to the database file,
// so they never change meaning.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

enum class StoreKind : int32_t { Int = 0, Float = 1, String = 2 };

using StoreValue = std::variant<int32_t, float, std::string>;

inline StoreKind KindOf(const StoreValue& value) {
  return static_cast<StoreKind>(value.index());
}

// Lets the view be searched with a string_view without building a std::string per read.
struct StoreKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using StoreEntries = std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>>;

// A queued change to the file: a value to write, or no value for a deletion.
struct StoreOperation {
  std::string key;
  std::optional<StoreValue> value;
};

// Operations that reach the file together, in one transaction.
using StoreCommit = std::vector<StoreOperation>;

}  // namespace engine
