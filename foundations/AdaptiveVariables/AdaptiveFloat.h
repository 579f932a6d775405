#pragma once
// The adaptive value the game uses for every player and skill number.
#include "foundations/AdaptiveVariables/AdaptiveBase.h"

namespace AdaptiveVariables {

class AdaptiveFloat : public AdaptiveBase<float> {
 public:
  using AdaptiveBase<float>::AdaptiveBase;
};

}  // namespace AdaptiveVariables
