#pragma once
// The stage database: the stages in order and the templates their groups refer to by index.
#include <vector>

#include "engine/core/Template.h"
#include "stage/Level.h"

class LevelDB {
 public:
  std::vector<Level> levels;
  std::vector<engine::Template> gameObjects;

  int LevelCount() const { return static_cast<int>(levels.size()); }
  // Stages repeat past the last one: levels[index mod count]; null for an empty database.
  // A negative index counts back from the end, so it never reads outside the list.
  const Level* GetLevel(int index) const;
  // Null for an empty list or an index outside it.
  const engine::Template* GetObject(int index) const;
  // The index of `obj`, appended first when it is not in the list yet.
  int ObjectIndex(const engine::Template& obj);
};
