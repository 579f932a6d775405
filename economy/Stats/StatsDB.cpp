/*
 * Finds stats by linear search; returned pointers are valid until the vector reallocates.
 */
#include "economy/Stats/StatsDB.h"

namespace Tarn::Stats {

Stat* StatsDB::GetStat(StatTypes statType) {
  for (Stat& stat : stats) {
    if (stat.statType == statType) return &stat;
  }
  return nullptr;
}

}  // namespace Tarn::Stats
