#pragma once
// The ears of the scene: spatial sounds are heard from this object's position and facing.
// With several listeners enabled the most recently enabled one hears; with none the listener
// stays where the last one was (the world origin at first).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
