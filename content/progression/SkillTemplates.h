#pragma once
// The projectile templates of the nine active skills, built from the looks in data and handed to
// the skills of the table. Every template makes its meshes and materials once; its copies share
// them, so a screen full of one skill's projectiles draws as a few batches.
#include "content/progression/SkillLookData.h"
#include "progression/SkillsDB.h"

namespace content {

// Gives every active skill of the table its templates (and the grenades their arc curves).
void AttachSkillTemplates(const Skills::SkillsDB& db, const SkillLookData& looks);

}  // namespace content
