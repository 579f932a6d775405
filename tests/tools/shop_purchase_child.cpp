// Buys upgrades, stats and card packs over the save store of the given folder, one after the
// other, as fast as it can, until it is killed. Prices are fixed (an upgrade 7 coins, a stat
// level 3, a pack of 2 cards 5), so the store alone tells whether every coin spent bought
// something: coins + 7 x upgrade level + 3 x stat level + 5 x packs = the first grant. After
// every 20th purchase it prints how many it has made.
#include <chrono>
#include <cstdio>
#include <memory>

#include "economy/Cards/CardBehaviour.h"
#include "economy/Cards/CardsHandler.h"
#include "economy/CurrenciesHandler.h"
#include "economy/IncrementalHandler.h"
#include "economy/Stats/StatsHandler.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreService.h"
#include "persistence/SaveLoadManager.h"

namespace {

constexpr int64_t kGrant = 1'000'000;

void BuildShop() {
  engine::World::ConstructionScope scope(engine::CurrentWorld());
  auto& wallet = engine::CreateObject("wallet").AddComponent<CurrenciesHandler>();
  CurrenciesHandler::Currency coins;
  coins.name = "Coins";
  coins.type = CurrencyTypes::Coins;
  wallet.currencies.push_back(std::move(coins));

  auto& upgrades = engine::CreateObject("upgrades").AddComponent<IncrementalHandler>();
  IncrementalHandler::Incremental damage;
  damage.name = "Damage";
  damage.price = 7;
  damage.priceMultiplier = 1;
  damage.maxLevel = 100;
  upgrades.incrementals.push_back(std::move(damage));

  auto& stats = engine::CreateObject("stats").AddComponent<Tarn::Stats::StatsHandler>();
  stats.statsDB = std::make_shared<Tarn::Stats::StatsDB>();
  stats.statsDB->stats.emplace_back("POWER", "", nullptr, 1'000'000, 0.0f, 1.0f,
                                    Tarn::Stats::StatTypes::Attack);
  Tarn::Stats::StatsHandler::StatUnit row;
  row.price = 3;
  stats.stats.push_back(row);

  auto& cards = engine::CreateObject("cards").AddComponent<Tarn::Cards::CardsHandler>();
  cards.cards = std::make_shared<Tarn::Cards::CardDB>();
  cards.cards->_name = "Kill";
  for (int i = 0; i < 4; ++i) {
    Tarn::Cards::Card card("card", "", Tarn::Cards::CardRarity::Common,
                           Tarn::Cards::CardStatType::damage, {1}, {}, {}, 0, 0, nullptr);
    card.SetID(i);
    cards.cards->cards.push_back(card);
  }
  cards.cardTemplate = engine::TemplateOf<Tarn::Cards::CardBehaviour>(engine::Template(
      "view", [](engine::SceneObject& root) { root.AddComponent<Tarn::Cards::CardBehaviour>(); }));
  cards.buyAmount1 = 2;
  cards.buyPrice1 = 5;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shop_purchase_child DATA_FOLDER\n");
    return 2;
  }
  engine::Engine engine;
  auto& service =
      engine.AddService(std::make_unique<engine::StoreService>(engine::OpenSaveStore(argv[1])));
  if (!service.store().IsPersistent()) return 3;
  SaveLoadManager::UseStore(&service.store());
  if (!service.store().HasKey("Currency_Coins")) SaveLoadManager::SetCurrency("Coins", kGrant);
  BuildShop();
  engine.RunFrames(1);

  auto* upgrades = IncrementalHandler::instance;
  auto* stats = Tarn::Stats::StatsHandler::GetInstance();
  auto* cards = Tarn::Cards::CardsHandler::GetInstance();
  // Never outlive a parent that forgot us.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int made = 1; std::chrono::steady_clock::now() < deadline; ++made) {
    switch (made % 3) {
      case 0:
        upgrades->UpgradeButton(0);
        break;
      case 1:
        stats->stats[0].Buy(*stats);
        break;
      default:
        cards->Purchase(0);
        cards->CloseBoughtCardPanel();
        break;
    }
    engine.RunFrame(1.0 / 60.0);
    if (made % 20 == 0) {
      std::printf("%d\n", made);
      std::fflush(stdout);
    }
  }
  SaveLoadManager::UseStore(nullptr);
  return 4;
}
