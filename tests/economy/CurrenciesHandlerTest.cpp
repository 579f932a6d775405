/*
 * Checks the wallet: its arithmetic, what it stores, how it wakes, and the icons and pieces that
 * fly to the counter. The fixture builds a canvas, a counter and a camera; MakeHandler adds a
 * wallet with a record for coins. Spawn2DCurrency flies icons straight away, while Spawn3DCurrency
 * pops pieces that icons later replace, and the balance grows when an icon arrives. Tests of
 * flights therefore call RecordCredits before the spawn and RunUntilLanded after it. The store
 * outlives single handlers, so a new one wakes with the balance the last one saved.
 */
#include "economy/CurrenciesHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "foundations/Helpers/NumberExtensions.h"
#include "persistence/SaveLoadManager.h"

namespace {

using engine::SceneObject;

// The raw key under which SaveLoadManager keeps the coins, for checks that read the store
// directly.
constexpr const char* kCoinsKey = "Currency_Coins";

struct CurrenciesHandlerTest : ::testing::Test {
  // Declared before the engine and therefore destroyed after it, so the store is still there while
  // the scene is taken down.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  engine::Engine engine;

  // Plain pointers to objects that the engine's world owns; they are valid while the engine lives.
  engine::Canvas* canvas = nullptr;
  SceneObject* counter = nullptr;
  engine::TextLabel* label = nullptr;
  engine::Animator* animator = nullptr;
  engine::Camera* worldCam = nullptr;
  // The builder makes a bare image. The sprite, colour and size come from the currency's record
  // when an icon is sent off.
  engine::Template iconObject{"coinIcon", [](SceneObject& root) {
                                engine::RectOf(root);
                                root.AddComponent<engine::Image>();
                              }};
  engine::Template pieceObject{"coinPiece",
                               [](SceneObject& root) { root.AddComponent<engine::RigidBody>(); }};
  // Tests compare this pointer to tell that an icon carries this very sprite.
  engine::SpritePtr coinSprite = std::make_shared<engine::Sprite>();

  CurrenciesHandlerTest() {
    SaveLoadManager::UseStore(store.get());
    canvas = &engine::CreateObject("canvas").AddComponent<engine::Canvas>();
    // No scaling by screen size, so layout units are pixels and landing points can be compared
    // directly.
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    // The counter sits in the top-right corner of the 540 x 960 screen.
    engine::RectTransform& counterRect = engine::CreateUiElement("counter", &canvas->transform());
    counterRect.Place({1, 1}, {-50, -50}, {120, 60});
    counter = &counterRect.sceneObject();
    label = &counter->AddComponent<engine::TextLabel>();
    animator = &counter->AddComponent<engine::Animator>();
    SceneObject& camObject = engine::CreateObject("camera");
    // Looks down at the origin at 45 degrees: ten units up and ten back.
    camObject.transform().SetPosition({0, 10, -10});
    camObject.transform().LookAt({0, 0, 0});
    worldCam = &camObject.AddComponent<engine::Camera>();
    engine.RunFrames(1);  // lays the interface out in its final scale mode
  }
  ~CurrenciesHandlerTest() override { SaveLoadManager::UseStore(nullptr); }

  // The name and the type differ on purpose: balances are stored under the type's name, Coins, and
  // not under Gold.
  CurrenciesHandler::Currency CoinsRecord() {
    CurrenciesHandler::Currency coins;
    coins.name = "Gold";
    coins.type = CurrencyTypes::Coins;
    coins.iconSize = {64, 64};
    coins.spriteColor = {1, 0.8f, 0, 1};
    coins.amountText = label;
    coins.anim = animator;
    coins.icon = coinSprite;
    coins.template_ = engine::TemplateOf<engine::RigidBody>(pieceObject);
    coins.iconTarget = counter;
    return coins;
  }

  // Fields are set before the handler wakes, as content does it.
  CurrenciesHandler& MakeHandler(const std::function<void(CurrenciesHandler&)>& tune = {}) {
    // The handler wakes when the scope ends, on return from this method.
    engine::World::ConstructionScope scope(engine.world());
    auto& handler = engine::CreateObject("wallet").AddComponent<CurrenciesHandler>();
    handler.currencies.push_back(CoinsRecord());
    handler.floatingIcon = engine::TemplateOf<engine::Image>(iconObject);
    handler.cam = worldCam;
    handler.canvasCam = worldCam;
    handler.canvas = canvas;
    // Rises past its end value to 1.1 and then settles at 1.
    handler.outBack = engine::Curve({{0, 0, 0, 4}, {0.6f, 1.1f, 0, 0}, {1, 1, 0, 0}});
    handler.inSine = engine::Curve::ZeroToOne(0, 1.57f);
    // Runs last but still before the handler wakes, so a test can replace or remove a field set
    // above.
    if (tune) tune(handler);
    return handler;
  }

  // Every arrival's credit, in arrival order (with a multiplier of 1 it is the piece's share).
  void RecordCredits(CurrenciesHandler& handler) {
    // Shared pointers, because the callback stays in the handler after this method has returned.
    auto credits = std::make_shared<std::vector<int64_t>>();
    auto last = std::make_shared<int64_t>(handler.GetAmount(CurrencyTypes::Coins));
    handler.AddCurrencyOnChangedAction(CurrencyTypes::Coins, [credits, last, &handler] {
      const int64_t now = handler.GetAmount(CurrencyTypes::Coins);
      credits->push_back(now - *last);
      *last = now;
    });
    recorded_ = credits;
  }
  // The arrival order is not part of what is tested, so the credits are compared sorted.
  std::vector<int64_t> SortedCredits() const {
    std::vector<int64_t> sorted = *recorded_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

  // Until every flight has landed (at most five real seconds).
  void RunUntilLanded(CurrenciesHandler& handler) {
    for (int frame = 0; frame < 300 && handler.RunningRoutineCount() > 0; ++frame) {
      engine.RunFrames(1);
    }
    // A flight that hangs fails here by name, before the balance checks could mislead.
    ASSERT_EQ(handler.RunningRoutineCount(), 0) << "flights still in the air";
  }

  // Belongs to the handler last passed to RecordCredits; a test with several handlers replaces it
  // for each.
  std::shared_ptr<std::vector<int64_t>> recorded_;
};

// The expected credits of one spawn: count equal shares and one for the remainder, sorted like
// SortedCredits. Shares(20, 2, 7) gives 21 entries that add up to 47.
std::vector<int64_t> Shares(int count, int64_t share, int64_t last) {
  std::vector<int64_t> shares(static_cast<size_t>(count), share);
  shares.push_back(last);
  std::sort(shares.begin(), shares.end());
  return shares;
}

// --- the wallet's arithmetic ---------------------------------------------------------------

struct ChangeCase {
  const char* what;
  float multiplier;
  // The balance before the change; it is written straight into the record.
  int64_t start;
  // Positive to earn, negative to spend.
  int64_t change;
  bool isPrize;
  int64_t expected;
};

// A credit is multiplied and then cut to a whole number, so 7 at 1.5 gives 10. Spending and prizes
// skip the multiplier.
TEST_F(CurrenciesHandlerTest, ChangesTheBalanceByTheTruncatedFloatProductAndStoresIt) {
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold; a price taken through a
  // float would leave 1 coin behind. The last two rows pass the 64-bit limit, one in the product
  // and one in the sum, and must stop at the largest value.
  const ChangeCase cases[] = {
      {"credit 7 at 1.5 adds trunc(10.5)", 1.5f, 0, 7, false, 10},
      {"spending is never multiplied", 1.5f, 100, -7, false, 93},
      {"a prize is never multiplied", 1.5f, 0, 7, true, 7},
      {"credit 3 at 2.5 adds trunc(7.5)", 2.5f, 0, 3, false, 7},
      {"a price above 2^24 is taken exactly", 1.5f, 16777217, -16777217, false, 0},
      {"a product beyond 64 bits saturates, never wraps", 1e30f, 5, 1000, false, kMax},
      {"a sum beyond 64 bits saturates", 1.0f, kMax - 1, 5, false, kMax},
  };
  CurrenciesHandler& handler = MakeHandler();
  CurrenciesHandler::Currency& coins = *handler.Find(CurrencyTypes::Coins);
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Set directly, so each row starts from its own balance whatever the row before left.
    coins.amount = c.start;
    coins.multiplier.Set(c.multiplier);
    coins.Update(c.change, false, false, c.isPrize);
    EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), c.expected);
    EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), c.expected);
    EXPECT_EQ(label->text, Tarn::Helpers::NumberExtensions::ToUnitString(c.expected));
  }
}

// At 1.5 the credit of 7 gives 10, and the spending of 7 is taken as it is, which leaves 3. Each
// of the two changes notifies the currency's own listeners once and the general list once.
TEST_F(CurrenciesHandlerTest, UpdateCurrencyUsesTheAdaptedMultiplierNotifiesAndPops) {
  CurrenciesHandler& handler = MakeHandler();
  handler.GetAdaptiveMultiplier(CurrencyTypes::Coins).Set(1.5f);
  int changed = 0;
  int anyChanged = 0;
  handler.AddCurrencyOnChangedAction(CurrencyTypes::Coins, [&changed] { ++changed; });
  handler.OnCurrencyChanged.push_back([&anyChanged] { ++anyChanged; });

  handler.UpdateCurrency(7, CurrencyTypes::Coins, false, true);
  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), 10);
  EXPECT_TRUE(animator->IsTriggerSet("pop"));
  handler.UpdateCurrency(-7, CurrencyTypes::Coins);
  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), 3);
  EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), 3);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(anyChanged, 2);
}

TEST_F(CurrenciesHandlerTest, CanBuyComparesTheBalanceWithThePrice) {
  struct Case {
    int64_t balance;
    float price;
    bool canBuy;
  };
  // A balance equal to the price is enough, and a price of 0 can be paid with nothing.
  const Case cases[] = {{100, 100, true}, {99, 100, false}, {101, 100, true}, {0, 0, true}};
  CurrenciesHandler& handler = MakeHandler();
  for (const Case& c : cases) {
    handler.Find(CurrencyTypes::Coins)->amount = c.balance;
    EXPECT_EQ(handler.CanBuy(c.price, CurrencyTypes::Coins), c.canBuy)
        << c.balance << " against " << c.price;
  }
}

// Character2 has no record in this wallet. The calls must log errors and do no more: no flight, no
// stored key and no change to another currency.
TEST_F(CurrenciesHandlerTest, ACurrencyWithoutARecordIsLoggedByNameAndChangesNothing) {
  CurrenciesHandler& handler = MakeHandler();
  // A balance of 50 in the coins would reveal a change that went to the wrong record.
  handler.UpdateCurrency(50, CurrencyTypes::Coins);
  engine::ScopedLogCapture log;

  handler.UpdateCurrency(5, CurrencyTypes::Character2);
  handler.Spawn2DCurrency(5, CurrencyTypes::Character2, {0, 0, 0});
  handler.Spawn3DCurrency(5, CurrencyTypes::Character2, {0, 0, 0});
  // The call still returns something that can be set. The 9 must not reach the coins, whose
  // multiplier is checked below.
  handler.GetAdaptiveMultiplier(CurrencyTypes::Character2).Set(9);

  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Character2), 0);
  // Even a price of 0 is refused when the currency has no record.
  EXPECT_FALSE(handler.CanBuy(0, CurrencyTypes::Character2));
  EXPECT_EQ(handler.GetCurrencyIcon(CurrencyTypes::Character2), nullptr);
  EXPECT_EQ(handler.RunningRoutineCount(), 0);
  EXPECT_FALSE(store->HasKey("Currency_Character2"));
  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), 50);
  EXPECT_EQ(handler.GetAdaptiveMultiplier(CurrencyTypes::Coins).Get(), 1.0f);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 4);
  EXPECT_NE(log.Text().find("Character2"), std::string::npos);
}

// With two records of one type, reads and changes go to the first. The second keeps its white
// default, which shows that the colour was not set on both.
TEST_F(CurrenciesHandlerTest, RecordAccessorsFindTheFirstRecordOfTheType) {
  CurrenciesHandler& handler = MakeHandler([](CurrenciesHandler& h) {
    CurrenciesHandler::Currency second;
    second.name = "Second gold";
    second.type = CurrencyTypes::Coins;
    h.currencies.push_back(std::move(second));
  });
  EXPECT_EQ(handler.GetCurrencyName(CurrencyTypes::Coins), "Gold");
  EXPECT_EQ(handler.GetCurrencyIcon(CurrencyTypes::Coins), coinSprite);
  handler.SetCurrencyColor(CurrencyTypes::Coins, {0, 0, 1, 1});
  EXPECT_EQ(handler.currencies[0].spriteColor, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(handler.currencies[1].spriteColor, glm::vec4(1.0f));
}

// --- waking --------------------------------------------------------------------------------

TEST_F(CurrenciesHandlerTest, WakingShowsTheStoredBalanceWithoutWritingTheStore) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("fistfall-wallet-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  // A file store is used because the test compares the number of writes its writer has committed.
  store = engine::KeyValueStore::OpenFile(folder / "save.db");
  ASSERT_TRUE(store->IsPersistent());
  SaveLoadManager::UseStore(store.get());
  SaveLoadManager::SetCurrency("Coins", 1234);
  // The flush puts the write above into the baseline; a write still waiting would later look like
  // one made by the handler.
  store->Flush();
  const uint64_t writesBefore = store->WriterStats().committed;
  // Shows that the counter does count. If it stayed at 0, the comparison after waking would pass
  // whatever the handler did.
  ASSERT_GT(writesBefore, 0u);

  int notified = 0;
  // The listener is added while the handler is being set up, so it catches the single notice given
  // on waking.
  CurrenciesHandler& handler = MakeHandler([&notified](CurrenciesHandler& h) {
    h.currencies[0].OnChanged.push_back([&notified] { ++notified; });
  });
  engine.RunFrames(3);
  store->Flush();

  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), 1234);
  EXPECT_EQ(label->text, Tarn::Helpers::NumberExtensions::ToUnitString(int64_t{1234}));
  EXPECT_EQ(label->text, "1.2K");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(store->WriterStats().committed, writesBefore);
  EXPECT_EQ(store->GetString(kCoinsKey), "1234");

  // Let go of the store and close its file before deleting the folder it lies in.
  SaveLoadManager::UseStore(nullptr);
  store.reset();
  std::filesystem::remove_all(folder);
}

TEST_F(CurrenciesHandlerTest, ASecondHandlerDestroysTheFirstAndBecomesTheInstance) {
  CurrenciesHandler& first = MakeHandler();
  EXPECT_EQ(CurrenciesHandler::GetInstance(), &first);
  // A Ref turns false once its object is destroyed, so it can be asked about the first handler
  // where a plain pointer could not.
  engine::Ref<CurrenciesHandler> firstRef(&first);
  CurrenciesHandler& second = MakeHandler();
  // The first handler is checked after a frame has run, which leaves time for its destruction to
  // take effect.
  engine.RunFrames(1);

  EXPECT_FALSE(firstRef);
  EXPECT_EQ(CurrenciesHandler::GetInstance(), &second);
  // With the stored instance cleared, GetInstance has to search the scene, and it then keeps what
  // it found.
  CurrenciesHandler::Instance.Reset();
  EXPECT_EQ(CurrenciesHandler::GetInstance(), &second) << "found again in the scene";
  EXPECT_EQ(CurrenciesHandler::Instance.get(), &second);
}

// --- flying icons and pieces ---------------------------------------------------------------

TEST_F(CurrenciesHandlerTest, Spawn2DCurrencyFliesAtLeastFiveIconsAndTheRemainder) {
  struct Case {
    int64_t amount;
    size_t icons;
    std::vector<int64_t> shares;
  };
  // The amount is split into equal shares plus one icon for the remainder. 47 makes 20 icons of 2
  // and one of 7. For 0 and 3 the minimum of five gives shares of 0, and the sixth icon carries
  // the whole amount.
  const Case cases[] = {
      {0, 6, Shares(5, 0, 0)}, {3, 6, Shares(5, 0, 3)}, {47, 21, Shares(20, 2, 7)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // A new store makes each case start from a balance of 0; otherwise the handler would wake with
    // the credits of the case before.
    store = engine::KeyValueStore::InMemory();
    SaveLoadManager::UseStore(store.get());
    CurrenciesHandler& handler = MakeHandler();
    RecordCredits(handler);
    int completed = 0;
    handler.Spawn2DCurrency(c.amount, CurrencyTypes::Coins, {0, 0, 0}, false, false,
                            [&completed] { ++completed; });
    // Counted before a frame has run: the icons are created within the call itself.
    EXPECT_EQ(handler.icons.list().size(), c.icons);
    RunUntilLanded(handler);

    EXPECT_EQ(SortedCredits(), c.shares);
    // The callback runs once for each icon, the remainder's included, and not once for the whole
    // spawn.
    EXPECT_EQ(completed, static_cast<int>(c.icons));
    EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), c.amount);
    EXPECT_EQ(store->GetString(kCoinsKey), std::to_string(c.amount)) << "stored, even for 0";
    engine::DestroyImmediate(handler.sceneObject());
  }
}

TEST_F(CurrenciesHandlerTest, Spawn3DCurrencyPopsAtMostTwentyPiecesAndTheRemainder) {
  struct Case {
    int64_t amount;
    std::vector<int64_t> shares;
  };
  // 100 gives 20 pieces of 5 and one of 0, and 25 gives 20 of 1 and one of 5. For 3 there are
  // three pieces of 1 and one of 0: unlike the icons, small amounts are not padded up to five.
  const Case cases[] = {{100, Shares(20, 5, 0)}, {25, Shares(20, 1, 5)}, {3, Shares(3, 1, 0)}};
  const glm::vec3 spot(2, 1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    CurrenciesHandler& handler = MakeHandler();
    // The store is kept between these cases, so the handler wakes with the last balance. It is
    // reset before RecordCredits, which takes its starting point from it.
    handler.Find(CurrencyTypes::Coins)->amount = 0;
    RecordCredits(handler);
    handler.Spawn3DCurrency(c.amount, CurrencyTypes::Coins, spot);

    const auto& pieces = handler.Find(CurrencyTypes::Coins)->spawnedObjs.list();
    ASSERT_EQ(pieces.size(), c.shares.size());
    EXPECT_TRUE(pieces.front().value->sceneObject().activeSelf());
    EXPECT_EQ(pieces.front().value->transform().position(), spot);
    EXPECT_TRUE(handler.icons.list().empty()) << "icons replace the pieces only later";
    RunUntilLanded(handler);

    EXPECT_EQ(SortedCredits(), c.shares);
    EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), c.amount);
    EXPECT_EQ(handler.icons.list().size(), c.shares.size());
    // Used pieces are switched off and stay in the list; they are not destroyed, which is why the
    // list can still be walked here.
    for (const auto& piece : pieces) EXPECT_FALSE(piece.value->sceneObject().activeSelf());
    engine::DestroyImmediate(handler.sceneObject());
  }
}

// Zero and negative amounts start nothing here, whereas Spawn2DCurrency still flies six icons for
// 0.
TEST_F(CurrenciesHandlerTest, Spawn3DCurrencyOfNothingPopsNothing) {
  CurrenciesHandler& handler = MakeHandler();
  handler.Spawn3DCurrency(0, CurrencyTypes::Coins, {0, 0, 0});
  handler.Spawn3DCurrency(-4, CurrencyTypes::Coins, {0, 0, 0});
  EXPECT_TRUE(handler.Find(CurrencyTypes::Coins)->spawnedObjs.list().empty());
  EXPECT_EQ(handler.RunningRoutineCount(), 0);
}

TEST_F(CurrenciesHandlerTest, EveryArrivingIconCreditsThroughTheMultiplierAndStores) {
  CurrenciesHandler& handler = MakeHandler();
  handler.GetAdaptiveMultiplier(CurrencyTypes::Coins).Set(1.5f);
  int arrivals = 0;
  int storedInStep = 0;
  // Compares the store with the balance inside the notice itself, so the saving has to come before
  // the listeners are called. The listener is added after waking, so the count holds arrivals
  // alone.
  handler.OnCurrencyChanged.push_back([&] {
    ++arrivals;
    if (SaveLoadManager::GetCurrency("Coins") == handler.GetAmount(CurrencyTypes::Coins)) {
      ++storedInStep;
    }
  });
  handler.Spawn2DCurrency(47, CurrencyTypes::Coins, {0, 0, 0});
  RunUntilLanded(handler);

  EXPECT_EQ(arrivals, 21);
  EXPECT_EQ(storedInStep, 21);
  // The multiplier is applied to each icon's share, not to the sum: twenty credits of 3 and one of
  // 10 make 70.
  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins),
            20 * 3 + 10);  // trunc(1.5 x 2), trunc(1.5 x 7)
}

TEST_F(CurrenciesHandlerTest, AnIconLooksLikeItsCurrencyAndLandsOnTheCounterHidden) {
  CurrenciesHandler& handler = MakeHandler();
  // The start point (270, 480) is the middle of the 540 x 960 screen.
  handler.Spawn2DCurrency(5, CurrencyTypes::Coins, {270, 480, 0}, true);
  engine::Image* icon = handler.icons.list().front().value.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->sprite, coinSprite);
  EXPECT_EQ(icon->color, glm::vec4(1, 0.8f, 0, 1));
  EXPECT_EQ(icon->transform().parent(), &canvas->transform());
  EXPECT_EQ(engine::RectOf(icon->sceneObject()).sizeDelta(), glm::vec2(64, 64));
  EXPECT_TRUE(icon->sceneObject().activeSelf());
  RunUntilLanded(handler);

  // The landed icon is hidden but still exists, so its last position can be read through the same
  // pointer.
  const glm::vec3 landed = icon->transform().position();
  const glm::vec3 onCounter = counter->transform().position();
  EXPECT_NEAR(landed.x, onCounter.x, 0.5f);
  EXPECT_NEAR(landed.y, onCounter.y, 0.5f);
  EXPECT_FALSE(icon->sceneObject().activeSelf());
}

TEST_F(CurrenciesHandlerTest, FlightsRunOnRealTimeWhileTheGameIsPaused) {
  // Set before the spawns, so the flights have no scaled time to move on from the start.
  engine.clock().SetTimeScale(0);
  CurrenciesHandler& handler = MakeHandler();
  handler.Spawn2DCurrency(10, CurrencyTypes::Coins, {0, 0, 0});
  handler.Spawn3DCurrency(4, CurrencyTypes::Coins, {0, 0, 0});
  // No frame has run yet, so the first icon in the list comes from the 2D spawn; the pieces turn
  // into icons later.
  const glm::vec3 before = handler.icons.list().front().value->transform().localPosition();
  engine.RunFrames(5);
  EXPECT_NE(handler.icons.list().front().value->transform().localPosition(), before);
  RunUntilLanded(handler);
  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), 14);
}

// A fake flight differs just in the credit. 50 makes 21 icons, and 30 makes 21 pieces that each
// turn into an icon, while the callback counts the 2D icons alone.
TEST_F(CurrenciesHandlerTest, FakeSpawnsFlyButCreditNothing) {
  CurrenciesHandler& handler = MakeHandler();
  int completed = 0;
  handler.Spawn2DCurrency(50, CurrencyTypes::Coins, {0, 0, 0}, false, true,
                          [&completed] { ++completed; });
  handler.Spawn3DCurrency(30, CurrencyTypes::Coins, {0, 0, 0}, true);
  RunUntilLanded(handler);
  EXPECT_EQ(completed, 21);
  EXPECT_EQ(handler.icons.list().size(), 21u + 21u);
  EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), 0);
}

// With the canvas or a template missing, nothing may be lost: the full 25 and 47 must still arrive
// as 72, together with a message in the log.
TEST_F(CurrenciesHandlerTest, WhatCannotFlyIsStillCredited) {
  struct Case {
    const char* what;
    std::function<void(CurrenciesHandler&)> breakIt;
  };
  const Case cases[] = {
      {"no canvas", [](CurrenciesHandler& h) { h.canvas = nullptr; }},
      {"no icon template", [](CurrenciesHandler& h) { h.floatingIcon = {}; }},
      {"no piece template", [](CurrenciesHandler& h) { h.currencies[0].template_ = {}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ScopedLogCapture log;
    CurrenciesHandler& handler = MakeHandler(c.breakIt);
    // Clears the balance that the case before left in the store.
    handler.Find(CurrencyTypes::Coins)->amount = 0;
    handler.Spawn3DCurrency(25, CurrencyTypes::Coins, {0, 0, 0});
    handler.Spawn2DCurrency(47, CurrencyTypes::Coins, {0, 0, 0});
    RunUntilLanded(handler);
    EXPECT_EQ(handler.GetAmount(CurrencyTypes::Coins), 72);
    EXPECT_GT(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    engine::DestroyImmediate(handler.sceneObject());
  }
}

// The names become part of the save keys, as in Currency_Coins, so a renamed type would no longer
// find its stored balance. A value outside the enum gives its number as text.
TEST(CurrencyTypesTest, NamesAreTheStoredKeysText) {
  EXPECT_EQ(CurrencyTypeName(CurrencyTypes::Coins), "Coins");
  EXPECT_EQ(CurrencyTypeName(CurrencyTypes::Character1), "Character1");
  EXPECT_EQ(CurrencyTypeName(CurrencyTypes::Character2), "Character2");
  EXPECT_EQ(CurrencyTypeName(static_cast<CurrencyTypes>(7)), "7");
}

}  // namespace
