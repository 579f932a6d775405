#pragma once
// The run report's shop block of one stage: what was bought on its start screen (upgrade and
// stat levels gained, card packs and cards, cards put on) and, as the run starts, what the
// player carries and the values it changes, so a long run shows the player getting stronger.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace app {

class ShopReport {
 public:
  // What the save holds as a stage scene opens, before any shopping.
  void Baseline();
  // What changed since the baseline, and the player's values now.
  engine::json::Json Take() const;

 private:
  struct Holdings {
    std::map<std::string, int32_t> levels;  // "upgrade Damage", "stat Attack", ...
    int64_t cardsBought = 0;
    int32_t shopLevel = 0;
    std::vector<int32_t> equipped;
    int64_t coins = 0;
  };
  static Holdings Read();

  Holdings before_;
};

}  // namespace app
