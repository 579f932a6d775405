/*
 * Drives particle effects through frames of 1/60 s and checks emission, ageing, motion, playback
 * state and random draws. The fixture starts from a silenced effect; a test sets the fields it
 * cares about, calls Play() or Emit(), advances with Frames() and reads the particles and flags.
 * Time moves only through Frames(), so the expected counts follow from the frame numbers. Tests
 * that use the same effect for several rounds stop and clear it first, or particles of the last
 * round would be counted again.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/effects/EffectsService.h"
#include "engine/effects/ParticleEffect.h"

namespace {

using engine::ParticleEffect;
using engine::ParticleSimulationSpace;
using engine::ParticleStopBehavior;

constexpr float kFrame = 1.0f / 60;

// An effect that waits to be played, emits nothing on its own and keeps its particles for long.
struct ParticleEffectTest : ::testing::Test {
  // The engine comes first because the initialisers of the two references below create an object
  // and a component in it.
  engine::Engine engine;
  engine::SceneObject& emitter = engine::CreateObject("emitter");
  ParticleEffect& effect = Quiet(emitter.AddComponent<ParticleEffect>());

  static ParticleEffect& Quiet(ParticleEffect& e) {
    e.playOnAwake = false;
    e.emissionRate = 0;
    // A lifetime and a cycle of 100 s outlast the frames run here, so unless a test shortens them,
    // particles don't die and cycles don't restart in the middle of a count.
    e.startLifetime = 100;
    e.duration = 100;
    e.Stop(false);  // it played on awake, before these values were set
    return e;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
};

TEST_F(ParticleEffectTest, EmitsAtItsRateOverTime) {
  struct Case {
    float rate;
    int frames;
    int expected;
  };
  // The expected count is rate * frames / 60, whole particles only: 30/s for 30 frames gives 15,
  // while 7/s for 6 frames gives 0.7 and so none yet.
  for (const Case& c :
       {Case{10, 60, 10}, Case{10, 120, 20}, Case{30, 30, 15}, Case{7, 6, 0}, Case{0, 60, 0}}) {
    effect.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    effect.emissionRate = c.rate;
    effect.Play();
    Frames(c.frames);
    EXPECT_EQ(effect.particleCount(), c.expected) << c.rate << "/s for " << c.frames << " frames";
  }
}

TEST_F(ParticleEffectTest, BurstsFireAtTheirTimeOncePerCycle) {
  // The effect loops until the test turns that off, so a cycle is 60 frames long.
  effect.duration = 1;
  effect.bursts = {{0.0f, 5}, {0.5f, 3}};
  effect.Play();
  Frames(1);
  EXPECT_EQ(effect.particleCount(), 5);
  // 30 frames have now run, which ends right at 0.5 s; the burst needs a frame that goes beyond
  // it.
  Frames(29);
  EXPECT_EQ(effect.particleCount(), 5) << "0.5 s not yet reached";
  Frames(2);
  EXPECT_EQ(effect.particleCount(), 8);
  // Frame 62 lies just inside the second cycle, whose burst at time 0 adds 5 to the 8.
  Frames(30);
  EXPECT_EQ(effect.particleCount(), 13) << "the loop starts a new cycle with its burst";

  // Looping is switched off early in the second cycle. That cycle still runs to its end and fires
  // its burst of 3, 13 + 3 = 16, and no third cycle brings another 5.
  effect.looping = false;
  Frames(120);
  EXPECT_EQ(effect.particleCount(), 16) << "the last cycle ends and emission with it";
  EXPECT_FALSE(effect.isEmitting());
  EXPECT_TRUE(effect.isPlaying()) << "its particles are still alive";
}

TEST_F(ParticleEffectTest, ParticlesDieAtTheEndOfTheirLifetimeAndAFinishedEffectStopsPlaying) {
  // The lifetime is longer than the cycle, so emission is over at 0.25 s while the particles live
  // on. isPlaying() has to stay true until the last of them is gone.
  effect.startLifetime = 0.5f;
  effect.duration = 0.25f;
  effect.looping = false;
  effect.bursts = {{0.0f, 4}};
  effect.Play();
  // 28 frames are 0.467 s, just short of the lifetime; four more make 0.533 s and pass it.
  Frames(28);
  EXPECT_EQ(effect.particleCount(), 4);
  EXPECT_TRUE(effect.isPlaying());
  Frames(4);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_FALSE(effect.IsAlive());

  effect.Play();
  Frames(1);
  EXPECT_EQ(effect.particleCount(), 4) << "a finished one-shot plays again";
}

TEST_F(ParticleEffectTest, SizeAndColourFollowTheirCurvesOverLife) {
  effect.startLifetime = 1;
  effect.startSize = 2;
  effect.startColor = {1, 0.5f, 1, 1};
  // The curve falls from 1 at birth to 0 at death, and the gradient below loses red and alpha over
  // the same span.
  effect.sizeOverLifetime = engine::Curve::Linear(0, 1, 1, 0);
  effect.colorOverLifetime = engine::ColorGradient::Linear({1, 1, 1, 1}, {0, 1, 1, 0});
  effect.bursts = {{0.0f, 1}};
  effect.Play();
  Frames(1);
  ASSERT_EQ(effect.particleCount(), 1);
  EXPECT_FLOAT_EQ(effect.particles()[0].size, 2);
  // With a lifetime of 1 s, 30 frames after birth is half of it. Size is 2 * 0.5 = 1, red 1 * 0.5
  // and alpha 1 * 0.5; green stays at its start value, 0.5 * 1.
  Frames(30);
  const engine::Particle& half = effect.particles()[0];
  EXPECT_NEAR(half.normalizedAge(), 0.5f, 1e-4f);
  EXPECT_NEAR(half.size, 1.0f, 1e-3f);
  EXPECT_NEAR(half.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(half.color.g, 0.5f, 1e-3f) << "the gradient multiplies the start colour";
  EXPECT_NEAR(half.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleEffectTest, ParticlesMoveWithTheirSpeedAndGravity) {
  // A point shape adds no spread to the birth position or direction, so the flight can be computed
  // by hand: 3 units along x in one second and a fall of 0.5 * 9.81 = 4.905.
  effect.shape.kind = engine::ParticleShape::Kind::Point;
  effect.startSpeed = 3;
  effect.gravityModifier = 1;
  effect.simulationSpace = ParticleSimulationSpace::World;
  emitter.transform().SetEulerAngles({0, 90, 0});  // forward is +x
  effect.bursts = {{0.0f, 1}};
  effect.Play();
  Frames(61);  // born at the end of the first frame, then one second of flight
  const glm::vec3 at = effect.WorldPosition(effect.particles()[0]);
  EXPECT_NEAR(at.x, 3.0f, 1e-3f);
  EXPECT_NEAR(at.z, 0.0f, 1e-3f);
  // The wider tolerance leaves room for gravity being added up in 60 steps instead of
  // continuously.
  EXPECT_NEAR(at.y, -0.5f * 9.81f, 0.1f);
}

TEST_F(ParticleEffectTest,
       LocalParticlesMoveWithTheEmitterWorldOnesStayAndCustomOnesFollowTheirSpace) {
  auto& anchor = engine::CreateObject("anchor");
  struct Case {
    ParticleSimulationSpace space;
    bool followsEmitter;
    bool followsAnchor;
  };
  for (const Case& c : {Case{ParticleSimulationSpace::Local, true, false},
                        Case{ParticleSimulationSpace::World, false, false},
                        Case{ParticleSimulationSpace::Custom, false, true}}) {
    // Both objects were moved by the previous case and have to return to their places before the
    // next particle is born.
    emitter.transform().SetPosition({1, 0, 0});
    anchor.transform().SetPosition({0, 0, 0});
    effect.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    effect.shape.kind = engine::ParticleShape::Kind::Point;
    // Without speed, a particle can change its world position only through the space it is
    // simulated in.
    effect.startSpeed = 0;
    effect.simulationSpace = c.space;
    effect.customSimulationSpace = &anchor;
    effect.bursts = {{0.0f, 1}};
    effect.Play();
    Frames(1);
    ASSERT_EQ(effect.particleCount(), 1);
    EXPECT_EQ(effect.WorldPosition(effect.particles()[0]), glm::vec3(1, 0, 0));

    emitter.transform().Translate({10, 0, 0}, engine::Space::World);
    anchor.transform().Translate({0, 0, 5}, engine::Space::World);
    Frames(1);
    // Local gives (11, 0, 0), World (1, 0, 0) and Custom (1, 0, 5).
    const glm::vec3 expected = glm::vec3(1, 0, 0) +
                               (c.followsEmitter ? glm::vec3(10, 0, 0) : glm::vec3(0)) +
                               (c.followsAnchor ? glm::vec3(0, 0, 5) : glm::vec3(0));
    EXPECT_EQ(effect.WorldPosition(effect.particles()[0]), expected)
        << "space " << static_cast<int>(c.space);
    // The matrix must agree with WorldPosition(); w is 1 so that its translation counts.
    EXPECT_EQ(glm::vec3(effect.simulationToWorld() * glm::vec4(effect.particles()[0].position, 1)),
              expected);
  }
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndLetsParticlesLiveOutOrClearsThem) {
  effect.emissionRate = 60;
  effect.Play();
  Frames(10);
  effect.Stop();
  // An explicit Stop() ends isPlaying() at once even though particles remain, unlike a one-shot
  // that runs out by itself and plays until they are gone. IsAlive() is the flag that follows the
  // particles here.
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_TRUE(effect.IsAlive());
  Frames(10);
  // 60/s for 10 frames made 10 particles; the 10 frames after Stop() add none and remove none.
  EXPECT_EQ(effect.particleCount(), 10);
  effect.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, PlayAndStopReachChildEffectsUnlessAskedNotTo) {
  // The child is silenced like the parent, otherwise it would already be playing from its own
  // awake.
  auto& child = engine::CreateObject("sparks", &emitter.transform());
  ParticleEffect& sparks = Quiet(child.AddComponent<ParticleEffect>());
  effect.Play(false);
  EXPECT_FALSE(sparks.isPlaying());
  // The parent is already playing at this point, and the call must still be passed on to the
  // child.
  effect.Play();
  EXPECT_TRUE(sparks.isPlaying());
  effect.Stop();
  EXPECT_FALSE(sparks.isPlaying());
}

TEST_F(ParticleEffectTest, DeactivationClearsAndPlayOnAwakePlaysAgainOnReturn) {
  effect.playOnAwake = true;
  effect.emissionRate = 60;
  effect.Play();
  Frames(5);
  // Deactivation takes effect immediately: no frame runs before the checks, and none runs after
  // the return either.
  emitter.SetActive(false);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  EXPECT_FALSE(effect.isPlaying()) << "an inactive effect cannot play";
  emitter.SetActive(true);
  EXPECT_TRUE(effect.isPlaying());
}

// Idle effects (a crowd's death bursts) are left out of the service's walk; whatever shows
// particles or plays must stay in it, or its particles would hang in the air undrawn or unaged.
TEST_F(ParticleEffectTest, OnlyAnEffectThatPlaysOrShowsParticlesIsSteppedAndDrawn) {
  // Asks the service's list anew at each call, so it shows the state at that moment.
  const auto walked = [&] { return engine::Effects().particleEffects().Contains(effect); };
  Frames(1);
  EXPECT_FALSE(walked()) << "stopped and empty";

  effect.startLifetime = 0.5f;
  effect.Emit(3);
  EXPECT_TRUE(walked()) << "emitted by hand while idle";
  // The lifetime of 0.5 s is 30 frames: after 20 the particles are alive, after 40 they are gone.
  Frames(20);
  EXPECT_EQ(effect.particleCount(), 3) << "they age";
  Frames(20);
  EXPECT_EQ(effect.particleCount(), 0) << "and die";
  EXPECT_FALSE(walked()) << "idle again";

  effect.looping = false;
  effect.duration = 0.1f;
  effect.bursts = {{0.0f, 2}};
  effect.Play();
  EXPECT_TRUE(walked()) << "played";
  // The cycle of 0.1 s ends after 6 frames, while its particles have most of their 30 frames left.
  Frames(8);
  EXPECT_FALSE(effect.isEmitting());
  EXPECT_TRUE(walked()) << "its cycle is over, its particles still show";
  emitter.SetActive(false);
  EXPECT_FALSE(walked()) << "deactivated";
  effect.playOnAwake = true;
  emitter.SetActive(true);
  EXPECT_TRUE(walked()) << "plays on awake";
  // 40 frames cover both the 6 of the cycle and the 30 of the lifetime.
  Frames(40);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_FALSE(walked()) << "the one-shot has ended and its particles died";
}

TEST_F(ParticleEffectTest, MaxParticlesCapsEmission) {
  // The burst asks for 10, and whatever exceeds the cap is not emitted.
  effect.maxParticles = 3;
  effect.bursts = {{0.0f, 10}};
  effect.Play();
  Frames(1);
  EXPECT_EQ(effect.particleCount(), 3);
}

TEST_F(ParticleEffectTest, ASeededEffectReplaysTheSameDrawsAndNeverMovesTheGameRandom) {
  effect.randomSeed = 42;
  effect.shape.kind = engine::ParticleShape::Kind::Sphere;
  effect.startSize = {0.5f, 2.0f};
  effect.bursts = {{0.0f, 8}};
  // Returns copies, because the next call clears the effect's own particles and the two runs are
  // compared afterwards.
  auto shoot = [&] {
    effect.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    effect.Play();
    Frames(1);
    return std::vector<engine::Particle>(effect.particles().begin(), effect.particles().end());
  };
  // The game generator is seeded, the effect plays, and then one value is drawn. Seeding again and
  // drawing without an effect in between must give that same value, so playing took nothing from
  // the game's sequence.
  engine::Random::InitState(7);
  const auto first = shoot();
  const float gameDraw = engine::Random::value();
  const auto second = shoot();
  engine::Random::InitState(7);
  EXPECT_EQ(engine::Random::value(), gameDraw) << "particles draw from their own generator";

  ASSERT_EQ(first.size(), 8u);
  ASSERT_EQ(second.size(), 8u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].startSize, second[i].startSize);
  }
  // Guards against a comparison that passes only because all particles are alike.
  EXPECT_NE(first[0].position, first[1].position);
}

}  // namespace
