#pragma once
// A particle effect: emits particles from a shape at a rate and in bursts, and simulates them
// on the CPU (lifetime, velocity, gravity, size and colour over life). The effects service
// steps every enabled effect once per frame in its Render phase (before the renderer draws,
// after the late-frame hooks, so emitters have their final pose of the frame), on scaled time.
//
// Particles live in the simulation space: Local moves them with the effect's transform, World
// leaves them where they were born, Custom ties them to another scene object's transform (if
// that object dies they stay where they are, in world space). The renderer reads them as one
// flat array and maps them to the world with simulationToWorld().
//
// Play starts a cycle unless one is emitting (a finished one-shot plays again even while its
// last particles are still alive). Play and Stop act on the effects of child objects too, unless
// asked not to. Stop ends the emission and lets the particles live out; StopEmittingAndClear also
// removes them. An effect that is deactivated loses its particles; with playOnAwake it plays again
// when reactivated. Each effect draws from its own generator, so effects never disturb the game's
// random draws.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/effects/ColorGradient.h"

namespace engine {

class SceneObject;

enum class ParticleSimulationSpace { Local, World, Custom };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A start value drawn uniformly between min and max for each particle; one number is a constant.
struct ParticleRange {
  float min = 0;
  float max = 0;
  ParticleRange() = default;
  ParticleRange(float value) : min(value), max(value) {}
  ParticleRange(float low, float high) : min(low), max(high) {}
  float Draw(RandomGenerator& random) const;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

// Where particles are born and which way they leave, in the effect's local frame.
struct ParticleShape {
  enum class Kind {
    Point,       // at the origin, along +z
    Sphere,      // inside the radius, outwards
    Hemisphere,  // the +z half of the sphere, outwards
    Cone,        // from a disc of the radius facing +z, opening by `angle`
  };
  Kind kind = Kind::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // degrees between the cone's axis and its rim
};

struct Particle {
  glm::vec3 position{0.0f};  // simulation space
  glm::vec3 velocity{0.0f};  // simulation space, units per second
  glm::vec4 startColor{1.0f};
  glm::vec4 color{1.0f};
  float startSize = 1.0f;
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
  float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEffect : public Component {
 public:
  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
  static constexpr float kMinimumDuration = 0.05f;

  // --- designer values ---
  float duration = 5.0f;  // one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  ParticleRange startLifetime = 5.0f;
  ParticleRange startSpeed = 5.0f;
  ParticleRange startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;  // times kGravity
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  Ref<SceneObject> customSimulationSpace;
  int maxParticles = 1000;
  float emissionRate = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  glm::vec3 velocityOverLifetime{0.0f};  // added to each particle's velocity, simulation space
  Curve sizeOverLifetime;                // start size multiplier by normalised age; empty = 1
  ColorGradient colorOverLifetime;       // start colour multiplier by normalised age; empty = white
  uint32_t randomSeed = 0;  // non-zero: every Play replays the same draws; 0: a seed per effect

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  // From Play until Stop (or until a non-looping cycle has ended and its particles died).
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or still showing particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }

  glm::mat4 simulationToWorld() const;
  glm::vec3 WorldPosition(const Particle& particle) const;

  // Advances the effect by `deltaTime` seconds: the effects service's call each frame.
  void Simulate(float deltaTime);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  // Joins or leaves the effects service's walk: only live effects are stepped and drawn.
  void ComeAlive();
  void GoIdle();
  void EnsureSeeded();
  // The transform particle coordinates are relative to, or null for world space.
  const Transform* SimulationTransform() const;
  void AgeParticles(float deltaTime);
  // Moves the cycle clock on and returns how many particles are due.
  int AdvanceEmission(float deltaTime);
  int BurstsBetween(double from, double to) const;
  void EmitParticles(int count);
  Particle Spawn();
  void ApplyOverLifetime(Particle& particle) const;
  std::vector<ParticleEffect*> EffectsBelow(bool withChildren);

  std::vector<Particle> particles_;
  RandomGenerator random_;
  double time_ = 0;
  double rateCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool autoSeeded_ = false;
  bool live_ = false;
};

}  // namespace engine
