#include "engine/haptics/DeviceVibration.h"

#include <emscripten.h>

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace engine {

bool VibrateDevice(int milliseconds) {
  // Browsers without a motor (or before the first touch) refuse or lack the call.
  // clang-format off
  return EM_ASM_INT({
           return typeof navigator.vibrate == 'function' && navigator.vibrate($0) ? 1 : 0;
         },
         milliseconds) != 0;
  // clang-format on
}

}  // namespace engine
