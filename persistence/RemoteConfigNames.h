#pragma once
// Parameter names of the remote configuration service. The game's own logic reads none of
// them; they are kept so a service integration uses the same keys.
#include <string_view>

struct RemoteConfigNames {
  static constexpr std::string_view InterstitialFrequency = "InterstitialFrequency";
  static constexpr std::string_view InterPlacement = "InterPlacement";
  static constexpr std::string_view InterStage = "InterStage";
  static constexpr std::string_view IsTestActive = "IsTestActive";
  static constexpr std::string_view RateUsLevel = "RateUsLevel";
  static constexpr std::string_view UnlockStage = "UnlockStage";
  static constexpr std::string_view RateUsOption = "RateUsOption";
};
