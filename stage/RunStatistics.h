#pragma once
// Tallies of one stage run that the run report reads: kills, coins earned, damage taken and the
// largest horde seen. The stage controller resets them when a stage scene starts; the places
// where these things happen add to them. Plain counters: reading them never changes play.
#include <algorithm>
#include <cstdint>

struct RunStatistics {
  int32_t kills = 0;
  int64_t coinsEarned = 0;
  float damageTaken = 0.0f;
  int32_t peakAliveEnemies = 0;
  // --- the end-of-run summary ---
  double secondsPlayed = 0;  // game time of active play
  double bossSeconds = 0;    // of which with the boss in

  static RunStatistics& Current() {
    static RunStatistics current;
    return current;
  }
  static void Reset() { Current() = RunStatistics{}; }

  void NoteAliveEnemies(int32_t alive) { peakAliveEnemies = std::max(peakAliveEnemies, alive); }
};
