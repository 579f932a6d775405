/*
 * Checks how often each haptic preset was played or muted, that a new engine starts from a fresh
 * state, and that the rumble shapes grow from preset to preset.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Ordered from lightest to heaviest. The tests rely on that order for their play counts and when
// they compare neighbours.
constexpr HapticPattern kPatterns[] = {HapticPattern::Selection, HapticPattern::SoftImpact,
                                       HapticPattern::HeavyImpact};

TEST(Haptics, PlaysAreCountedPerPresetOnlyWhileSwitchedOn) {
  Engine engine;
  EXPECT_TRUE(Haptics().hapticsEnabled());
  for (int i = 0; i < 3; ++i) {
    // Pattern i is played i + 1 times, so the counts 1, 2 and 3 differ and a mix-up between
    // presets would show.
    for (int n = 0; n <= i; ++n) Haptics().Play(kPatterns[i]);
  }
  Haptics().SetHapticsEnabled(false);
  Haptics().Play(HapticPattern::Selection);
  Haptics().Play(HapticPattern::HeavyImpact);
  Haptics().SetHapticsEnabled(true);
  // This raises Selection from 1 to 2; the play made while switched off went to the muted count
  // instead.
  Haptics().Play(HapticPattern::Selection);

  EXPECT_EQ(Haptics().PlayCount(HapticPattern::Selection), 2);
  EXPECT_EQ(Haptics().PlayCount(HapticPattern::SoftImpact), 2);
  EXPECT_EQ(Haptics().PlayCount(HapticPattern::HeavyImpact), 3);
  EXPECT_EQ(Haptics().MutedCount(HapticPattern::Selection), 1);
  EXPECT_EQ(Haptics().MutedCount(HapticPattern::SoftImpact), 0);
  EXPECT_EQ(Haptics().MutedCount(HapticPattern::HeavyImpact), 1);
  // SDL's game controllers are not running in tests: nothing rumbled.
  EXPECT_EQ(Haptics().RumbleCount(), 0);
}

TEST(Haptics, EachEngineStartsSwitchedOnWithNoPlays) {
  {
    // The inner scope destroys the first engine before the second is made, so its switch and
    // counts must vanish with it.
    Engine engine;
    Haptics().SetHapticsEnabled(false);
    Haptics().Play(HapticPattern::SoftImpact);
  }
  Engine engine;
  EXPECT_TRUE(Haptics().hapticsEnabled());
  EXPECT_EQ(Haptics().MutedCount(HapticPattern::SoftImpact), 0);
}

TEST(Haptics, HeavierPresetsRumbleHarderAndLonger) {
  for (int i = 1; i < 3; ++i) {
    const RumbleShape lighter = RumbleFor(kPatterns[i - 1]);
    const RumbleShape heavier = RumbleFor(kPatterns[i]);
    // The sum of both motors is compared, so one of them may be weaker in the heavier preset as
    // long as the total rises.
    EXPECT_GT(heavier.lowFrequency + heavier.highFrequency,
              lighter.lowFrequency + lighter.highFrequency);
    EXPECT_GT(heavier.milliseconds, lighter.milliseconds);
  }
  for (HapticPattern pattern : kPatterns) {
    const RumbleShape shape = RumbleFor(pattern);
    EXPECT_GT(shape.milliseconds, 0);
    EXPECT_LE(shape.lowFrequency, 1);
    EXPECT_LE(shape.highFrequency, 1);
  }
}

}  // namespace
}  // namespace engine
