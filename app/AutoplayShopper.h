#pragma once
// The autoplay bot's shopping between stages, on the start screen before it taps to start. It
// presses only the real buttons (and the mouse wheel over the collection), one tap at a time,
// by this fixed rule:
//   1. a pop-up is closed (OK), and a bought-cards panel waiting to be closed too (COLLECT);
//   2. of everything affordable - the three upgrades, the stats below their maximum and the
//      small card pack - the cheapest is bought (ties: upgrades, then stats, then the pack, each
//      in screen order), opening or closing the stats panel or the cards screen to reach it;
//   3. when nothing is affordable, the best owned card not worn (rarest, then highest level,
//      then first in the table) goes into the first open, empty slot;
//   4. then every panel is closed and the bot taps to start.
// The run report's shop block (app/ShopReport.h) records what was bought.
#include <functional>

#include <glm/vec2.hpp>

namespace app {

class AutoplayShopper {
 public:
  // Presses at a screen point; answers false while the bot is still waiting between taps.
  using Tap = std::function<bool(glm::vec2)>;

  // Taps to at most stop thinking about one start screen.
  static constexpr int kTapBudget = 300;

  // One frame on the start screen: answers true while it is still shopping (the bot must not
  // tap to start yet).
  bool BeforeStart(const Tap& tap);

 private:
  enum class Want { Nothing, Upgrade, Stat, Pack, Collect, Equip, Dismiss };
  struct Choice {
    Want want = Want::Nothing;
    int index = -1;
    float price = 0;
  };

  Choice Choose() const;
  bool Reach(Want want, const Tap& tap);
  bool Press(Choice choice, const Tap& tap);
  bool EquipStep(const Tap& tap);
  bool CloseAll(const Tap& tap);

  const void* startScreen_ = nullptr;
  int tapsLeft_ = kTapBudget;
  int settle_ = 0;
  bool done_ = false;
};

}  // namespace app
