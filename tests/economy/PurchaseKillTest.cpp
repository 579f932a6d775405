// A game killed at any moment of its shopping comes back with every coin it spent matched by
// what it bought: coins and the upgrade, stat or cards they paid for are committed together.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "economy/Cards/Card.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "foundations/Helpers/SerializedList.h"
#include "persistence/SaveLoadManager.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using engine::store_test::ChildProcess;
using engine::store_test::TempFolder;

// Coins the whole run starts from. The total is compared with this after every kill, so a
// restarted child must carry on from the stored balance and not add a second grant.
constexpr int64_t kGrant = 1'000'000;
constexpr int kKills = 8;

struct Bought {
  int64_t coins = 0;
  int64_t accountedFor = 0;  // coins + the prices of everything held
  int purchases = 0;
  int cards = 0;
};

// Reopens the folder as a restarted game would, and expects a persistent store that opens without
// logging anything. The totals stay zero if no balance was stored, which then fails the caller's
// check against the grant.
Bought ReadBack(const TempFolder& folder) {
  engine::ScopedLogCapture capture;
  auto store = engine::OpenSaveStore(folder.Path());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(capture.Text(), "");
  SaveLoadManager::UseStore(store.get());
  Bought bought;
  if (store->HasKey("Currency_Coins")) {
    bought.coins = SaveLoadManager::GetCurrency("Coins");
    const int upgrades = SaveLoadManager::GetUpgradeLevel("Damage");
    const int stats = SaveLoadManager::GetStat("Attack");
    Tarn::Helpers::SerializedList<Tarn::Cards::Card::SaveUnit> levels;
    levels.Load("KillCardLevels");
    for (const auto& unit : levels.list) bought.cards += unit.count;
    // An upgrade costs 7, a stat 3 and a pack of two cards 5. With 10 upgrades, 4 stats and 6
    // cards, 70 + 12 + 15 = 97 is added back, so 999,903 coins should remain. An odd card is
    // dropped by the division and caught by the caller's parity check.
    bought.accountedFor = bought.coins + 7LL * upgrades + 3LL * stats + 5LL * (bought.cards / 2);
    bought.purchases = upgrades + stats + bought.cards / 2;
  }
  // The store is local to this function, so the manager must let go of it before return.
  SaveLoadManager::UseStore(nullptr);
  return bought;
}

TEST(AShopKilledMidPurchase, NeverKeepsCoinsSpentWithoutWhatTheyBought) {
  TempFolder folder;
  std::mt19937 random(23);
  int before = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    {
      ChildProcess child({FISTFALL_TEST_TOOLS_DIR "/shop_purchase_child", folder.Path().string()});
      ASSERT_TRUE(child.NextLine(60'000)) << "the child made no purchases";
      std::uniform_int_distribution<int> delay(0, 40);
      // A varying wait of 0 to 40 ms after the child's first line makes the kills land at
      // different points of its shopping.
      std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
      ASSERT_TRUE(child.Kill()) << "the child ended before it was killed";
    }
    const Bought after = ReadBack(folder);
    SCOPED_TRACE("kill " + std::to_string(kill) + ": " + std::to_string(after.coins) + " coins");
    EXPECT_EQ(after.cards % 2, 0) << "half a pack was stored";
    EXPECT_EQ(after.accountedFor, kGrant) << "coins spent without what they bought, or the reverse";
    // Progress carries over in the same folder, so a lower count would mean that a committed
    // purchase was lost.
    EXPECT_GE(after.purchases, before);
    before = after.purchases;
  }
  EXPECT_GT(before, kKills * 20) << "too few purchases were made to test anything";
}

}  // namespace
