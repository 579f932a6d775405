#pragma once
// The stats panel: one row per permanent stat with icon, name, description, level, the effect
// now and after the next level, and a hold-to-repeat buy button with its price. Builds the
// stats handler with the designer's table and rows.
#include <functional>

#include "content/economy/EconomyData.h"
#include "economy/Stats/StatsHandler.h"
#include "engine/ui/RectTransform.h"

namespace content {

// Answers the panel's root (hidden).
engine::RectTransform& BuildStatsScreen(engine::RectTransform& design, const StatsData& data,
                                        Tarn::Stats::StatsHandler& handler,
                                        std::function<void()> onClose);

}  // namespace content
