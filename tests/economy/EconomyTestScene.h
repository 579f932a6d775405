/*
 * Builds the fixture that the economy tests derive from. The constructor points the save manager
 * at the fixture's own store, and the wallet's starting balance goes through that manager.
 * Teardown hands the manager null while the store still exists, since a destructor body runs
 * before the members are destroyed.
 */
#pragma once
// A world with a wallet of coins over an in-memory save store, for the shop's managers.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "economy/CurrenciesHandler.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "persistence/SaveLoadManager.h"

namespace economy_test {

struct EconomyScene : ::testing::Test {
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  engine::Engine engine;

  EconomyScene() { SaveLoadManager::UseStore(store.get()); }
  ~EconomyScene() override { SaveLoadManager::UseStore(nullptr); }

  // A wallet that wakes with `coins` stored.
  CurrenciesHandler& MakeWallet(int64_t coins) {
    SaveLoadManager::SetCurrency("Coins", coins);
    // The scope stays open until return, so the currency record pushed below is already in place
    // when construction finishes. The balance is stored first for the same reason.
    engine::World::ConstructionScope scope(engine.world());
    auto& wallet = engine::CreateObject("wallet").AddComponent<CurrenciesHandler>();
    CurrenciesHandler::Currency record;
    record.name = "Coins";
    record.type = CurrencyTypes::Coins;
    wallet.currencies.push_back(std::move(record));
    return wallet;
  }
  int64_t Coins() const { return SaveLoadManager::GetCurrency("Coins"); }

  static engine::TextLabel& Label() {
    return engine::CreateUiElement("label").sceneObject().AddComponent<engine::TextLabel>();
  }
  static engine::Button& Button() {
    return engine::CreateUiElement("button").sceneObject().AddComponent<engine::Button>();
  }
};

}  // namespace economy_test
