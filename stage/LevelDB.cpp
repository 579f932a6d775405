/*
 * Looks up stages and templates by index: stage numbers wrap round, template indices do not.
 */
#include "stage/LevelDB.h"

#include <algorithm>

#include "foundations/Helpers/ArrayExtensions.h"

const Level* LevelDB::GetLevel(int index) const {
  if (levels.empty()) return nullptr;
  const int count = LevelCount();
  // C++ remainders keep the dividend's sign, so count is added before the second modulo: with 5
  // stages, -1 gives -1, then 4, and 7 gives 2.
  const int wrapped = ((index % count) + count) % count;
  return &levels[static_cast<size_t>(wrapped)];
}

const engine::Template* LevelDB::GetObject(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= gameObjects.size()) return nullptr;
  return &gameObjects[static_cast<size_t>(index)];
}

int LevelDB::ObjectIndex(const engine::Template& obj) {
  const auto found = std::find(gameObjects.begin(), gameObjects.end(), obj);
  if (found != gameObjects.end()) return static_cast<int>(found - gameObjects.begin());
  Tarn::Helpers::ArrayExtensions::Add(gameObjects, obj);
  return static_cast<int>(gameObjects.size()) - 1;
}
