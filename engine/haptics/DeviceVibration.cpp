#include "engine/haptics/DeviceVibration.h"

namespace engine {

// Desktop haptics go to gamepads only.
bool VibrateDevice(int /*milliseconds*/) {
  return false;
}

}  // namespace engine
