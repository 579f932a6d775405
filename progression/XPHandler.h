#pragma once
// The player's experience and level during a run, the level bar, and one pool of gems per gem
// size. Enemies that die ask it for a gem; the gem's collection adds experience, and every
// threshold passed raises the level and opens the skill offer.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"
#include "foundations/Helpers/Pool.h"
#include "progression/Currency3D.h"

class XPHandler : public engine::Component {
 public:
  // One gem size.
  struct XPUnit {
    // The largest amount this gem carries.
    float maxXP = 0;
    engine::TemplateOf<Currency3D> xpHolder;
    // Made when the handler is created.
    Tarn::Helpers::Pool<Currency3D> pool;
  };

  static XPHandler* instance;

  static constexpr float kSliderSeconds = 0.2f;
  // Magnet flights: 0.35 s within one unit, at most 0.35 / 0.3 s from afar.
  static constexpr float kMinMagnetSpeed = 0.3f;
  static constexpr float kMaxMagnetSpeed = 1.0f;

  // --- set with the scene ---
  // Gem sizes, searched in order.
  std::vector<XPUnit> xpUnits;
  // Experience needed to leave level i; the last entry serves every higher level. Not empty.
  std::vector<float> neededXPs{5.0f};
  engine::Ref<engine::Slider> xpSlider;
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::ParticleEffect> levelUpFX;
  float spawnRange = 0;
  float spawnRandomRange = 0;
  int spawnCount = 0;
  AdaptiveVariables::AdaptiveFloat xpMultiplier{1.0f};
  // Game seconds that must pass after a level-up before the next: a backlog of gems collected
  // at once (a magnet, a cleared crowd) then opens its offers one by one instead of in a burst.
  // The experience waits in playerXP; nothing is lost.
  float levelUpGap = 0;

  // --- run-time state ---
  float playerXP = 0;
  int playerLevel = 0;
  double lastLevelUpTime = -1e9;

  int PlayerLevel() const { return playerLevel; }

  void SpawnXP(float amount, glm::vec3 pos);
  void AddXP(float amount);
  void UpdateSlider();
  void CollectAllXPs();
  void Save() const;
  void Load();
  void SyncRemote() {}

  // The experience that completes the current level.
  float NeededXP() const;
  // The first gem size whose maxXP holds `amount`, else the first; null without gem sizes.
  XPUnit* UnitFor(float amount);
  // The magnet's flight speed for a gem `distance` away on the ground plane.
  static float MagnetSpeedMultiplier(float distance);
  // Each starting gem's share of the starting experience.
  float StartGemAmount() const;

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  void SpawnStartingGems();
  // Raises the level once if the experience covers it and the gap since the last has passed;
  // answers whether it did.
  bool TryLevelUp();
  glm::vec3 PlayerPosition() const;
};
