/*
 * Colour changes are applied to lists of materials and to a particle effect, and the resulting
 * colours are compared exactly. The material tests start from a fresh red, blue and white list,
 * call one helper and read all colours back, so a change to the wrong slot shows up too. An index
 * of -1 selects the whole list, and other indices outside it must leave the colours alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/Material.h"
#include "engine/effects/ParticleEffect.h"
#include "foundations/Helpers/MaterialExtensions.h"
#include "foundations/Helpers/ParticleExtensions.h"

namespace {

namespace MaterialExtensions = Tarn::Helpers::MaterialExtensions;
namespace ParticleExtensions = Tarn::Helpers::ParticleExtensions;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
// Alpha is 0 as well, so a blend towards this colour also fades: white at t 0.5 becomes 0.5 in all
// four channels.
const glm::vec4 kBlack{0, 0, 0, 0};

// Three materials starting red, blue and white.
std::vector<engine::MaterialPtr> Materials() {
  // The helpers change materials through shared pointers, so each case needs newly made ones;
  // reused ones would carry over the colours of the case before.
  std::vector<engine::MaterialPtr> materials;
  for (const glm::vec4& c : {kRed, kBlue, kWhite}) {
    materials.push_back(std::make_shared<engine::Material>());
    materials.back()->color = c;
  }
  return materials;
}

std::vector<glm::vec4> Colors(const std::vector<engine::MaterialPtr>& materials) {
  std::vector<glm::vec4> colors;
  for (const auto& material : materials) colors.push_back(material->color);
  return colors;
}

TEST(MaterialExtensionsTest, ChangeColorSetsTheIndexedMaterialOrAllForMinusOne) {
  struct Case {
    int index;
    std::vector<glm::vec4> expected;
  };
  const glm::vec4 c{0.2f, 0.4f, 0.6f, 0.8f};
  for (const Case& test :
       {Case{-1, {c, c, c}}, Case{1, {kRed, c, kWhite}}, Case{2, {kRed, kBlue, c}}}) {
    auto materials = Materials();
    MaterialExtensions::ChangeColor(materials, c, test.index);
    EXPECT_EQ(Colors(materials), test.expected) << "index " << test.index;
  }
}

TEST(MaterialExtensionsTest, ColorLerpClampsTAndStartsFromTheGivenOrTheOwnColour) {
  struct Case {
    float t;
    std::optional<glm::vec4> from;
    int index;
    std::vector<glm::vec4> expected;
  };
  const glm::vec4 grey{0.5f, 0.5f, 0.5f, 0.5f};
  // Without a start colour each material blends from its own: red at 0.5 gives (0.5, 0, 0, 0.5). A
  // t of 2 acts as 1 and lands on black. A t of -1 acts as 0, which gives the start colour if
  // there is one and otherwise leaves the material as it was.
  const Case cases[] = {
      {0.5f, std::nullopt, -1, {{0.5f, 0, 0, 0.5f}, {0, 0, 0.5f, 0.5f}, grey}},
      {0.5f, kWhite, -1, {grey, grey, grey}},
      {0.25f, kWhite, 0, {{0.75f, 0.75f, 0.75f, 0.75f}, kBlue, kWhite}},
      {2.0f, std::nullopt, 1, {kRed, kBlack, kWhite}},
      {-1.0f, kWhite, -1, {kWhite, kWhite, kWhite}},
      {-1.0f, std::nullopt, 2, {kRed, kBlue, kWhite}},
  };
  for (const Case& test : cases) {
    auto materials = Materials();
    MaterialExtensions::ColorLerp(materials, kBlack, test.t, test.from, test.index);
    EXPECT_EQ(Colors(materials), test.expected) << "t " << test.t << ", index " << test.index;
  }
}

TEST(MaterialExtensionsTest, AnIndexOutsideTheListChangesNothingAndSaysSo) {
  auto materials = Materials();
  materials.push_back(nullptr);
  engine::ScopedLogCapture log;
  MaterialExtensions::ChangeColor(materials, kBlack, 7);
  // Only -1 means every material; -2 is out of range like 7, and these two calls make up the two
  // warnings. The empty slot at index 3 is skipped without one.
  MaterialExtensions::ColorLerp(materials, kBlack, 1, std::nullopt, -2);
  MaterialExtensions::ChangeColor(materials, kBlack, 3);  // an empty slot
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  // Colors dereferences each pointer, so the empty slot has to go before the colours are read.
  materials.pop_back();
  EXPECT_EQ(Colors(materials), (std::vector<glm::vec4>{kRed, kBlue, kWhite}));
  MaterialExtensions::ChangeColor(materials, kBlack);
  EXPECT_EQ(Colors(materials), (std::vector<glm::vec4>{kBlack, kBlack, kBlack}))
      << "every material by default";
}

TEST(ParticleExtensionsTest, ChangeColorSetsTheStartColourOfNewParticles) {
  engine::Engine engine;
  auto& effect = engine::CreateObject("sparks").AddComponent<engine::ParticleEffect>();
  // With automatic play and emission off, the two Emit calls are the only source of particles,
  // which makes the count of 2 exact.
  effect.playOnAwake = false;
  effect.emissionRate = 0;
  effect.Emit(1);
  ParticleExtensions::ChangeColor(effect, kRed);
  effect.Emit(1);
  EXPECT_EQ(effect.startColor, kRed);
  ASSERT_EQ(effect.particleCount(), 2);
  EXPECT_EQ(effect.particles()[0].color, kWhite) << "particles already out keep theirs";
  EXPECT_EQ(effect.particles()[1].color, kRed);
}

}  // namespace
