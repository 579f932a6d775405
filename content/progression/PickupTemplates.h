#pragma once
// The world pickups' templates, each with its own look: experience gems in several sizes (cut
// stones that grow and change colour with their size), a pile of coins, a health pack, a bomb
// and a magnet. Every pickup is a trigger on the pickup layer that the player's sense finds.
#include <vector>

#include "content/progression/ProgressionData.h"
#include "engine/core/Template.h"
#include "progression/Currency3D.h"

namespace content {

struct PickupTemplates {
  // One per gem size, in the order of the gem table.
  std::vector<engine::TemplateOf<Currency3D>> gems;
  engine::TemplateOf<Currency3D> coins;
  engine::TemplateOf<Currency3D> health;
  engine::TemplateOf<Currency3D> bomb;
  engine::TemplateOf<Currency3D> magnet;

  // The template of a pickup type (the smallest gem for xp); empty when not made.
  const engine::TemplateOf<Currency3D>& Of(Currency3D::Type type) const;
};

PickupTemplates MakePickupTemplates(const ExperienceData& experience, const PickupData& pickups);

// The templates of the stage scene built last (set by BuildProgression), for builders that
// drop pickups, such as the chests'.
const PickupTemplates& StagePickupTemplates();
void SetStagePickupTemplates(PickupTemplates templates);

}  // namespace content
