/*
 * Spawns pickups of each kind and calls Collect on them directly, so no player has to walk over
 * them. The effect is then read where it lands: the wallet's balance, the player's health, the
 * crates' recorded damage or the haptics counter. Other tests follow the pickup's own state, where
 * isAvailable tells its pool that it is free and IsLying tells whether it can be picked up.
 */
#include "progression/Currency3D.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "economy/CurrenciesHandler.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "player/IDamageable.h"
#include "tests/progression/ProgressionTestScene.h"

namespace {

using ProgressionTest::PickupTemplate;
using Type = Currency3D::Type;

// Something the bomb can hit.
class Crate : public engine::Component, public IDamageable {
 public:
  std::vector<float> damages;
  // A crate stays alive whatever it takes, so a bomb that hit it twice would leave two entries in
  // damages.
  bool IsDead() const override { return false; }
  void TakeDamage(float damage, glm::vec3) override { damages.push_back(damage); }
  void Freeze(float, float, float) override {}
  void Burn(float, float) override {}
  void GetKnockback(glm::vec3, float) override {}
  void GetStunned(float) override {}
  engine::Transform& transform() const override { return Component::transform(); }
  engine::Transform& HitPos() override { return Component::transform(); }
  int ID() const override { return 3; }
};

class Currency3DTest : public ProgressionTest::ProgressionSceneTest {
 protected:
  // Position and value are set before OnSpawn, so whatever OnSpawn starts finds both in place. No
  // frame has run when the pickup is returned.
  Currency3D& Spawn(Type type, float amount, glm::vec3 at = {0, 0, 2}) {
    Currency3D& pickup = *PickupTemplate("pickup", type).Instantiate();
    pickup.transform().SetPosition(at);
    pickup.SetValue(amount);
    pickup.OnSpawn();
    return pickup;
  }
  static CurrenciesHandler& AddWallet() {
    // The scope lasts until the function returns, so the Coins entry is in the list before the
    // wallet's construction scope closes.
    engine::World::ConstructionScope scope(engine::CurrentWorld());
    auto& wallet = engine::CreateObject("wallet").AddComponent<CurrenciesHandler>();
    CurrenciesHandler::Currency coins;
    coins.name = "Coins";
    coins.type = CurrencyTypes::Coins;
    wallet.currencies.push_back(std::move(coins));
    return wallet;
  }
  static Crate& AddCrate(glm::vec3 at) {
    engine::SceneObject& object = engine::CreateObject("crate");
    object.SetLayer(GameLayers::kChest);
    object.transform().SetPosition(at);
    object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    return object.AddComponent<Crate>();
  }

  engine::ScopedLogCapture log;
};

TEST_F(Currency3DTest, CoinPileAddsItsAmountTruncatedToWholeCoins) {
  Open();
  CurrenciesHandler& wallet = AddWallet();
  RunFrames(1);
  // The test compares the difference, so a starting balance does not matter.
  const int64_t before = wallet.GetAmount(CurrencyTypes::Coins);
  // Rounding would give 8 here; dropping the fraction gives 7.
  Spawn(Type::money, 7.9f).Collect();
  EXPECT_EQ(wallet.GetAmount(CurrencyTypes::Coins) - before, 7);
}

TEST_F(Currency3DTest, HealthPackHealsThePlayer) {
  Open();
  PlayerBehaviour& body = *PlayerBehaviour::instance;
  // The player's maximum is 100, so taking 40 off first leaves room for the whole 25.
  body.UpdateHP(-40, false);
  const float hurt = body.currentHP;
  Spawn(Type::hp, 25).Collect();
  EXPECT_FLOAT_EQ(body.currentHP, hurt + 25);
}

TEST_F(Currency3DTest, BombHitsEverythingWithinFifteenUnitsAndRumblesHard) {
  Open();
  // With a radius of 0.5, the crates' nearest points lie 9.5 and 19.5 from the bomb, clearly on
  // either side of 15.
  Crate& near = AddCrate({10, 0, 0});
  Crate& far = AddCrate({0, 0, 20});
  RunFrames(1);
  const int rumbles = engine::Haptics().PlayCount(engine::HapticPattern::HeavyImpact);
  Spawn(Type::bomb, 30, {0, 0, 0}).Collect();
  EXPECT_EQ(near.damages, std::vector<float>{30});
  EXPECT_TRUE(far.damages.empty());
  EXPECT_EQ(engine::Haptics().PlayCount(engine::HapticPattern::HeavyImpact), rumbles + 1);
}

TEST_F(Currency3DTest, CollectingDeactivatesAndFreesThePickupForItsPool) {
  Open();
  Currency3D& pickup = Spawn(Type::xp, 1);
  EXPECT_FALSE(pickup.isAvailable);
  pickup.SetDisabled();
  EXPECT_FALSE(pickup.IsLying());
  pickup.Collect();
  EXPECT_FALSE(pickup.sceneObject().activeSelf());
  EXPECT_TRUE(pickup.isAvailable);
}

TEST_F(Currency3DTest, TypeOutsideTheEnumerationFailsOnCollection) {
  Open();
  Currency3D& pickup = Spawn(Type::xp, 1);
  // Changed only after spawning, so that Collect is the first call to meet the bad value.
  pickup.type = static_cast<Type>(7);
  EXPECT_THROW(pickup.Collect(), std::out_of_range);
}

TEST_F(Currency3DTest, ChestPickupWaitsItsStartDelayBeforeItCanBePickedUp) {
  Open();
  // The collider starts switched off and neither SetValue nor OnSpawn is called, so the pickup
  // becomes collectable through its own start-up and delay alone.
  Currency3D& pickup = *PickupTemplate("chest coins", Type::money, 1.0f, false).Instantiate();
  pickup.transform().SetPosition({0, 0, 5});
  RunSeconds(0.9);
  EXPECT_FALSE(pickup.IsLying());
  RunSeconds(0.2);
  EXPECT_TRUE(pickup.IsLying());
}

TEST_F(Currency3DTest, PickupFlyingBeforeItsFirstFrameIsNotMadeCollectableAgain) {
  Open();
  // A gem dropped and found by the player within one frame, before its start-up ran.
  Currency3D& gem = Spawn(Type::xp, 1);
  // The start delay is 0, so the start-up in the coming frames could make the gem collectable at
  // once. It must respect that the gem was already disabled.
  gem.SetDisabled();
  RunFrames(2);
  EXPECT_FALSE(gem.IsLying()) << "a flying gem could be picked up twice";
}

}  // namespace
