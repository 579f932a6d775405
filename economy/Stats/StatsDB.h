#pragma once
// The designer's table of permanent stats.
#include <vector>

#include "economy/Stats/Stat.h"

namespace Tarn::Stats {

struct StatsDB {
  std::vector<Stat> stats;

  // The first stat of that type, or null.
  Stat* GetStat(StatTypes statType);
};

}  // namespace Tarn::Stats
