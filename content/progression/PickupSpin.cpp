#include "content/progression/PickupSpin.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace content {

void PickupSpin::OnFrame() {
  const float delta = engine::Time().deltaTime();
  angle_ = std::fmod(angle_ + degreesPerSecond * delta, 360.0f);
  time_ += delta;
  const float swing =
      bobSeconds > 0 ? std::sin(glm::two_pi<float>() * (time_ / bobSeconds + phase)) : 0.0f;
  engine::Transform& look = transform();
  look.SetLocalRotation(engine::EulerToQuat({0.0f, angle_, 0.0f}) *
                        engine::EulerToQuat({tiltDegrees, 0.0f, 0.0f}));
  const glm::vec3 position = look.localPosition();
  look.SetLocalPosition({position.x, restHeight + bobHeight * swing, position.z});
}

}  // namespace content
