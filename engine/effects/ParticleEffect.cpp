/*
 * Emits and moves one effect's particles. Simulate ages the living particles, then emits what the
 * cycle clock says is due, and finally ends the play state and leaves the service's walk once
 * nothing remains. Since ageing comes before emission, a particle emitted in a step first moves in
 * the next one. playing_ and emitting_ are separate flags, so a finished one-shot counts as
 * playing until its last particle dies. Play and Emit rejoin the walk through ComeAlive.
 */
#include "engine/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/EffectsService.h"

namespace engine {
namespace {

// Float cycle times summed frame by frame land a hair short of whole counts.
constexpr double kTimeTolerance = 1e-6;

struct ShapeSample {
  glm::vec3 position;
  glm::vec3 direction;
};

ShapeSample SampleShape(const ParticleShape& shape, RandomGenerator& random) {
  const float radius = std::max(0.0f, shape.radius);
  switch (shape.kind) {
    case ParticleShape::Kind::Point:
      return {glm::vec3(0.0f), glm::vec3(0, 0, 1)};
    case ParticleShape::Kind::Sphere:
    case ParticleShape::Kind::Hemisphere: {
      glm::vec3 direction = random.OnUnitSphere();
      // Folding the lower half onto the upper keeps the directions evenly spread.
      if (shape.kind == ParticleShape::Kind::Hemisphere) direction.z = std::abs(direction.z);
      // Volume grows with the cube of the radius, so the cube root spreads particles evenly
      // instead of crowding them at the centre: a draw of 0.125 lands at half the radius.
      return {direction * radius * std::cbrt(random.Value()), direction};
    }
    case ParticleShape::Kind::Cone:
      break;
  }
  // The further from the disc's centre a particle starts, the more it leans towards the rim
  // angle, so the cone's spread does not depend on its radius.
  const glm::vec2 disc = random.InsideUnitCircle();
  const float angle = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
  // A particle on the rim leans by the full angle and one at the centre goes straight along +z; at
  // 45 degrees, one halfway out leans about 27. The 1e-6 leaves something to normalise when the
  // angle is 90 and the disc point is at the centre.
  const glm::vec3 direction =
      glm::normalize(glm::vec3(disc * std::sin(angle), std::cos(angle) + 1e-6f));
  return {glm::vec3(disc * radius, 0.0f), direction};
}

}  // namespace

float ParticleRange::Draw(RandomGenerator& random) const {
  // A constant takes no number from the generator, so turning it into a range shifts the later
  // draws of a seeded effect.
  if (min == max) return min;
  return random.Range(min, max);
}

void ParticleEffect::OnEnabled() {
  if (playOnAwake) PlaySelf();
  // Emit can add particles while the effect is inactive, when ComeAlive refuses to register it;
  // they join the walk here.
  if (!particles_.empty()) ComeAlive();
}

void ParticleEffect::OnDisabled() {
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
  GoIdle();
}

void ParticleEffect::ComeAlive() {
  if (live_ || !isActiveAndEnabled()) return;
  Effects().Register(*this);
  live_ = true;
}

void ParticleEffect::GoIdle() {
  if (!live_) return;
  live_ = false;
  if (auto* service = Engine::Current().FindService<EffectsService>()) service->Unregister(*this);
}

std::vector<ParticleEffect*> ParticleEffect::EffectsBelow(bool withChildren) {
  if (!withChildren) return {this};
  return sceneObject().GetComponentsInChildren<ParticleEffect>();
}

void ParticleEffect::Play(bool withChildren) {
  for (ParticleEffect* effect : EffectsBelow(withChildren)) effect->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleEffect* effect : EffectsBelow(withChildren)) effect->StopSelf(behavior);
}

void ParticleEffect::Clear(bool withChildren) {
  // Only the particles go. Emission carries on, and an effect left with nothing alive goes idle in
  // its next Simulate.
  for (ParticleEffect* effect : EffectsBelow(withChildren)) effect->particles_.clear();
}

void ParticleEffect::PlaySelf() {
  // An inactive effect is not simulated, so it cannot play either. A running cycle is left
  // alone; one that has ended starts again while its last particles live out.
  if (emitting_ || !isActiveAndEnabled()) return;
  // A fixed seed restarts the sequence at each Play. With seed 0, EnsureSeeded seeds only once, so
  // later plays continue the sequence and differ from one another.
  if (randomSeed != 0) random_.Seed(randomSeed);
  EnsureSeeded();
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  ComeAlive();
}

void ParticleEffect::StopSelf(ParticleStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleEffect::EnsureSeeded() {
  if (randomSeed != 0 || autoSeeded_) return;
  random_.Seed(Effects().NextSeed());
  autoSeeded_ = true;
}

void ParticleEffect::Emit(int count) {
  EnsureSeeded();
  EmitParticles(count);
  if (!particles_.empty()) ComeAlive();
}

const Transform* ParticleEffect::SimulationTransform() const {
  switch (simulationSpace) {
    case ParticleSimulationSpace::Local:
      return &transform();
    case ParticleSimulationSpace::Custom:
      return customSimulationSpace ? &customSimulationSpace->transform() : nullptr;
    case ParticleSimulationSpace::World:
      break;
  }
  return nullptr;
}

glm::mat4 ParticleEffect::simulationToWorld() const {
  const Transform* space = SimulationTransform();
  return space ? space->localToWorldMatrix() : glm::mat4(1.0f);
}

glm::vec3 ParticleEffect::WorldPosition(const Particle& particle) const {
  const Transform* space = SimulationTransform();
  return space ? space->TransformPoint(particle.position) : particle.position;
}

void ParticleEffect::Simulate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  AgeParticles(deltaTime);
  if (emitting_) EmitParticles(AdvanceEmission(deltaTime));
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  if (!IsAlive()) GoIdle();
}

void ParticleEffect::AgeParticles(float deltaTime) {
  // Most effects sit idle between bursts: no gravity to turn into their space.
  if (particles_.empty()) return;
  const Transform* space = SimulationTransform();
  const glm::vec3 worldGravity = kGravity * gravityModifier;
  const glm::vec3 gravity = space ? space->InverseTransformDirection(worldGravity) : worldGravity;
  // One pass: the survivors move up over the dead in their order, and are moved on as they go.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& particle = particles_[i];
    particle.age += deltaTime;
    if (particle.age >= particle.lifetime) continue;
    particle.velocity += gravity * deltaTime;
    // velocityOverLifetime is added to the movement but not stored in the velocity, so it does not
    // build up from step to step as gravity does.
    particle.position += (particle.velocity + velocityOverLifetime) * deltaTime;
    ApplyOverLifetime(particle);
    if (kept != i) particles_[kept] = particle;
    ++kept;
  }
  // kept is never above the old size, so this only cuts off the tail.
  particles_.resize(kept);
}

int ParticleEffect::AdvanceEmission(float deltaTime) {
  // The minimum keeps a duration of 0 from making each step 0 long, which would leave a looping
  // effect in the loop below forever.
  const double cycle = std::max(duration, kMinimumDuration);
  double remaining = deltaTime;
  int due = 0;
  // One frame may cross the end of a cycle. With a looping duration of 1, time_ at 0.9 and a frame
  // of 0.3, the first pass covers 0.1 and resets the clock, and the second covers 0.2 of the new
  // cycle, including its bursts at time 0.
  while (remaining > 0.0 && emitting_) {
    const double step = std::min(remaining, cycle - time_);
    due += BurstsBetween(time_, time_ + step);
    rateCarry_ += std::max(0.0f, emissionRate) * step;
    time_ += step;
    remaining -= step;
    if (time_ < cycle - kTimeTolerance) continue;
    if (looping) {
      time_ = 0;
    } else {
      time_ = cycle;
      emitting_ = false;
    }
  }
  // The fraction is carried over: at 10 per second and 0.016 s frames, each frame adds 0.16, and
  // the seventh reaches 1.12, emitting one and keeping 0.12. The tolerance counts 0.9999999 as 1,
  // and the max below then keeps the carry from going negative.
  const double whole = std::floor(rateCarry_ + kTimeTolerance);
  rateCarry_ = std::max(0.0, rateCarry_ - whole);
  return due + static_cast<int>(whole);
}

int ParticleEffect::BurstsBetween(double from, double to) const {
  int count = 0;
  for (const ParticleBurst& burst : bursts) {
    // The start is included and the end is not, both shifted by the same tolerance, so a burst on
    // the border of two steps fires once, in the later step. A burst timed at the cycle's end or
    // beyond does not fire.
    if (burst.time >= from - kTimeTolerance && burst.time < to - kTimeTolerance) {
      count += std::max(0, burst.count);
    }
  }
  return count;
}

void ParticleEffect::EmitParticles(int count) {
  // Lowering maxParticles below the current count makes the difference negative; nothing is
  // emitted then, and the living particles stay.
  const int room = std::max(0, maxParticles - particleCount());
  for (int i = 0; i < std::min(count, room); ++i) {
    Particle particle = Spawn();
    // A particle with no lifetime is dropped, but it has still used up its draws and its place in
    // count.
    if (particle.lifetime > 0.0f) particles_.push_back(particle);
  }
}

Particle ParticleEffect::Spawn() {
  // The order of draws is shape, lifetime, size, speed. Changing it changes what a given seed
  // produces.
  const ShapeSample sample = SampleShape(shape, random_);
  Particle particle;
  particle.lifetime = startLifetime.Draw(random_);
  particle.startSize = startSize.Draw(random_);
  particle.startColor = startColor;
  const float speed = startSpeed.Draw(random_);
  // Born from the effect's transform, expressed in whichever space the particles live in.
  glm::vec3 position = sample.position;
  glm::vec3 velocity = sample.direction * speed;
  // Local particles keep the sampled values. World ones take one step out through the effect's
  // transform, and custom ones a second step from the world into their own space.
  if (simulationSpace != ParticleSimulationSpace::Local) {
    position = transform().TransformPoint(position);
    velocity = transform().TransformDirection(velocity);
    if (const Transform* space = SimulationTransform()) {
      position = space->InverseTransformPoint(position);
      velocity = space->InverseTransformDirection(velocity);
    }
  }
  particle.position = position;
  particle.velocity = velocity;
  // Sets size and colour for age 0, as the particle may be drawn before AgeParticles first reaches
  // it.
  ApplyOverLifetime(particle);
  return particle;
}

void ParticleEffect::ApplyOverLifetime(Particle& particle) const {
  const float t = particle.normalizedAge();
  // Worked out from the start values each time, so the multipliers do not compound over frames.
  particle.size =
      particle.startSize * (sizeOverLifetime.IsEmpty() ? 1.0f : sizeOverLifetime.Evaluate(t));
  particle.color = particle.startColor * colorOverLifetime.Evaluate(t);
}

}  // namespace engine
