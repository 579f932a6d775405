// Props are scenery: none may be taken for a pickup or for the player's fists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/DataChecks.h"
#include "content/arena/ArenaData.h"
#include "content/player/PlayerData.h"
#include "content/progression/ProgressionData.h"

namespace {

struct Look {
  std::string what;
  glm::vec3 colour;
};

// What the player looks out for on the ground and at the end of their arms. The coin, health
// and magnet colours are those their pickups are drawn in.
std::vector<Look> ThingsThatMatter() {
  std::vector<Look> looks = {{"coin", {1.0f, 0.80f, 0.18f}},
                             {"health cross", {0.92f, 0.18f, 0.22f}},
                             {"magnet", {0.90f, 0.20f, 0.22f}},
                             {"fists", glm::vec3(content::LoadPlayerDesign().look.glove)}};
  for (const auto& gem : content::LoadProgressionData().experience.gems) {
    looks.push_back({gem.name, glm::vec3(content::ParseColor(gem.color))});
  }
  return looks;
}

TEST(PropColoursTest, NoPropWearsThePickupsOrTheFistsColours) {
  constexpr float kClearlyDifferent = 0.25f;  // RGB distance, each channel 0..1
  const std::vector<Look> looks = ThingsThatMatter();
  ASSERT_GE(looks.size(), 7u);
  for (const content::PropSet& set : content::LoadPropSets()) {
    for (const content::PropEntry& prop : set.props) {
      for (const glm::vec4& colour : prop.colors) {
        for (const Look& look : looks) {
          EXPECT_GE(glm::distance(glm::vec3(colour), look.colour), kClearlyDifferent)
              << set.name << " " << prop.kind << " looks like the " << look.what;
        }
      }
    }
  }
}

}  // namespace
