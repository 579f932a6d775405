#pragma once
// A list made storable: as editor data (a record with the one member "list"), or as JSON text
// under a key of the save store, in the compact form {"list":[1,2,3]}. Elements are any type
// the engine's records read and write (numbers, strings, records with VisitFields, ...).
//
// A key that is not stored loads as an empty list. So does stored text that cannot be read
// (damaged, or of the wrong shape), with one log line naming the key: a bad save must not stop
// the game, and must not pass silently either.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"
#include "engine/store/CurrentStore.h"

namespace Tarn::Helpers {

template <class T>
class SerializedList {
 public:
  SerializedList() = default;
  // Takes the list over (moved in, not copied).
  explicit SerializedList(std::vector<T> list) : list(std::move(list)) {}

  std::vector<T> list;

  int Count() const { return static_cast<int>(list.size()); }
  T& operator[](int index) { return list.at(static_cast<std::size_t>(index)); }
  const T& operator[](int index) const { return list.at(static_cast<std::size_t>(index)); }
  void Add(T item) { list.push_back(std::move(item)); }

  // The wrapped list itself.
  operator std::vector<T>&() { return list; }
  operator const std::vector<T>&() const { return list; }

  std::string ToJsonText() const {
    return engine::json::WriteCompact(engine::json::FromRecord(*this));
  }

  void Save(std::string_view keyword) const { SaveStatic(*this, keyword); }
  static void SaveStatic(const SerializedList& list, std::string_view keyword) {
    engine::CurrentStore().SetString(keyword, list.ToJsonText());
  }

  void Load(std::string_view keyword) { list = Read(keyword).list; }
  static void LoadStatic(SerializedList& list, std::string_view keyword) { list = Read(keyword); }

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("list", list);
  }

 private:
  static SerializedList Read(std::string_view keyword) {
    const engine::KeyValueStore& store = engine::CurrentStore();
    if (!store.HasKey(keyword)) return {};
    const std::string source = "stored key \"" + std::string(keyword) + "\"";
    try {
      const engine::json::Json json = engine::json::ParseTolerant(store.GetString(keyword), source);
      return engine::json::ToRecord<SerializedList>(json, source);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("unreadable list, loaded empty: ") + error.what());
      return {};
    }
  }
};

}  // namespace Tarn::Helpers
