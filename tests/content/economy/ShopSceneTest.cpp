// The between-runs shop in the real stage scene, played headless through the pointer, the
// keyboard and the gamepad: the menu never starts the run, every screen closes, purchases change
// the run's values, and a restart keeps everything bought.
#include "content/economy/BuildEconomy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/AutoplayBot.h"
#include "content/Scenes.h"
#include "content/economy/ShopMenu.h"
#include "economy/Cards/CardBehaviour.h"
#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "economy/CurrenciesHandler.h"
#include "economy/IncrementalHandler.h"
#include "economy/Stats/StatsHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "persistence/SaveLoadManager.h"
#include "player/MovementHandler.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "presentation/PanelKeys.h"
#include "progression/SkillsHandler.h"
#include "stage/InGameUI.h"
#include "tests/support/TestFrame.h"

namespace {

// Holds the save and the running program apart: the store lives as long as the test, while Launch
// can replace the engine on top of it. Calling Launch a second time therefore acts as quitting and
// starting again with the same save.
class ShopSceneTest : public ::testing::Test {
 protected:
  ShopSceneTest() { SaveLoadManager::UseStore(store.get()); }
  ~ShopSceneTest() override { SaveLoadManager::UseStore(nullptr); }

  // A fresh program on the same save, at stage 1's start screen.
  void Launch() {
    // The old engine is destroyed before the new one is made, so two never exist together.
    // Pointers and references into the old scene are dead from here on.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    content::RegisterScenes(engine->scenes());
    engine->scenes().LoadNow(content::kBootSceneIndex);
    // Gives the boot scene time to hand over to the stage; the assertion then confirms that the
    // stage's UI exists.
    Run(0.3);
    ASSERT_NE(InGameUI::instance, nullptr);
  }
  // Turns seconds into whole frames. Rounding keeps a quotient such as 5.9999 from losing a frame.
  void Run(double seconds) {
    for (long long i = 0; i < std::llround(seconds / kFrame); ++i) engine->RunFrame(kFrame);
  }
  // Corners 0 and 2 lie opposite each other, so their average is the middle of the rectangle. The
  // cast is there because RectOf takes a non-const object.
  static glm::vec2 CentreOf(const engine::SceneObject& object) {
    const auto corners = engine::RectOf(const_cast<engine::SceneObject&>(object)).ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  static engine::SceneObject& Named(const char* name) {
    engine::SceneObject* found = engine::CurrentWorld().FindObject(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Press and release fall in different frames, so the UI sees the pointer held for one frame
  // before it goes up. The extra 0.1 s lets the result of the tap show.
  void Tap(glm::vec2 at) {
    engine::Input().InjectPointerMove(at);
    engine::Input().InjectPointerDown(at);
    engine->RunFrame(kFrame);
    engine::Input().InjectPointerUp(at);
    Run(0.1);
  }
  void Tap(const engine::SceneObject& object) { Tap(CentreOf(object)); }
  void Tap(const char* name) { Tap(Named(name)); }

  // Looked up on each call, so it follows the scene when Launch builds a new one.
  static content::ShopMenu& menu() { return *content::ShopMenu::instance; }
  // A reference to no object counts as closed.
  static bool Open(const engine::Ref<engine::SceneObject>& screen) {
    return screen && screen->activeSelf();
  }
  static bool Started() { return InGameUI::instance->levelStarted; }

  // Declared before the engine because members are destroyed in reverse order: the engine goes
  // first and the store it saved to goes after it.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
  std::unique_ptr<engine::Engine> engine;
};

// Buys an upgrade, taps the gap between tiles, opens and closes the stats panel by button, key and
// gamepad, and then backs out of the cards screen one layer at a time. The run must still not have
// started, until a tap on the start panel itself starts it.
TEST_F(ShopSceneTest, MenuControlsNeverStartTheRunAndEveryScreenClosesThreeWays) {
  SaveLoadManager::SetCurrency("Coins", 1000);
  // Set up before Launch so that errors logged while the scene is built count as well.
  engine::ScopedLogCapture log;
  Launch();
  Tap("Upgrade Damage");
  EXPECT_EQ(SaveLoadManager::GetUpgradeLevel("Damage"), 1);
  Tap("Upgrade Dock");  // between the tiles
  EXPECT_FALSE(Started());

  const std::function<void()> closers[] = {
      [&] {
        // Searches inside the stats panel, so a close button belonging to another screen cannot be
        // tapped by mistake.
        for (auto* button : menu().statsPanel->GetComponentsInChildren<engine::Button>()) {
          if (button->sceneObject().name() == "Close Button") Tap(button->sceneObject());
        }
      },
      [&] {
        engine::Input().InjectKeyDown(engine::Key::Escape);
        engine->RunFrame(kFrame);
        engine::Input().InjectKeyUp(engine::Key::Escape);
        Run(0.1);
      },
      [&] {
        engine::Input().InjectGamepadConnected(true);
        engine::Input().InjectGamepadButtonDown(engine::GamepadButton::B);
        engine->RunFrame(kFrame);
        engine::Input().InjectGamepadButtonUp(engine::GamepadButton::B);
        Run(0.1);
      },
  };
  for (size_t way = 0; way < std::size(closers); ++way) {
    SCOPED_TRACE(way);
    Tap("Stats Button");
    ASSERT_TRUE(Open(menu().statsPanel));
    closers[way]();
    EXPECT_FALSE(Open(menu().statsPanel));
  }
  // Escape takes the topmost first: the detail panel, then the cards screen.
  Tap("Cards Button");
  ASSERT_TRUE(Open(menu().cardsScreen));
  auto* cards = Tarn::Cards::CardsHandler::GetInstance();
  // Gives the player a card without a purchase, then refreshes the views so that the first one can
  // be tapped for its details.
  cards->GetCard(0)->AddCard(1);
  cards->UpdateUI();
  Tap(cards->spawnedCards[0]->sceneObject());
  auto* detail = Tarn::Cards::CardPanel::GetInstance();
  ASSERT_TRUE(detail->IsActive());
  // One call closes one layer and reports that it did: first the detail panel, with the cards
  // screen still open, then the screen.
  EXPECT_TRUE(menu().Back());
  EXPECT_FALSE(detail->IsActive());
  EXPECT_TRUE(Open(menu().cardsScreen));
  EXPECT_TRUE(menu().Back());
  EXPECT_FALSE(Open(menu().cardsScreen));
  EXPECT_FALSE(Started()) << "no menu press may start the run";
  Run(0.3);

  // The counter-check: a tap made the same way does start the run, so the earlier results were not
  // down to taps that reach nothing. The offset moves the tap 100 units off the panel's centre.
  Tap(CentreOf(Named("Tap To Start Panel")) + glm::vec2(0.0f, -100.0f));
  EXPECT_TRUE(Started());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// One way of playing without a pointer: the keyboard alone or the gamepad alone.
struct InputWay {
  const char* name;
  // Each function takes true to press and false to release. The member `down` is the direction,
  // not to be confused with that argument.
  std::function<void(bool down)> focus, confirm, left, right, down, back;
};

// One complete press: held for a single frame, released, then three more frames for the effect to
// settle before the caller looks.
void PressWith(const std::function<void(bool)>& control, engine::Engine& engine) {
  control(true);
  engine.RunFrame(kFrame);
  control(false);
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
}

std::function<void(bool)> KeyControl(engine::Key key) {
  return [key](bool down) {
    down ? engine::Input().InjectKeyDown(key) : engine::Input().InjectKeyUp(key);
  };
}

// Reports the gamepad as connected with every event, so a test needs no setup step. It stays
// connected afterwards, which is why the tests using it disconnect it at the end.
std::function<void(bool)> PadControl(engine::GamepadButton button) {
  return [button](bool down) {
    engine::Input().InjectGamepadConnected(true);
    down ? engine::Input().InjectGamepadButtonDown(button)
         : engine::Input().InjectGamepadButtonUp(button);
  };
}

// Plays the same script twice, each time on a new save: upgrade health, raise a stat, buy a pack,
// equip a card, back out and start the run. Focus moves are relative, so each step depends on
// where the one before left the focus.
TEST_F(ShopSceneTest, EveryShopActionWorksByKeysAloneAndByGamepadAlone) {
  using engine::GamepadButton;
  using engine::Key;
  const InputWay ways[] = {
      {"keyboard", KeyControl(Key::Tab), KeyControl(Key::Enter), KeyControl(Key::Left),
       KeyControl(Key::Right), KeyControl(Key::Down), KeyControl(Key::Escape)},
      {"gamepad", PadControl(GamepadButton::Y), PadControl(GamepadButton::A),
       PadControl(GamepadButton::DPadLeft), PadControl(GamepadButton::DPadRight),
       PadControl(GamepadButton::DPadDown), PadControl(GamepadButton::B)},
  };
  for (const InputWay& way : ways) {
    SCOPED_TRACE(way.name);
    // The engine goes first because assigning a new store destroys the old one. The save manager
    // must then be given the new store before anything is read or saved.
    engine.reset();
    store = engine::KeyValueStore::InMemory();
    SaveLoadManager::UseStore(store.get());
    SaveLoadManager::SetCurrency("Coins", 3000);
    engine::ScopedLogCapture log;
    Launch();
    const auto press = [&](const std::function<void(bool)>& control) {
      PressWith(control, *engine);
    };
    PanelKeys& start = *menu().startKeys;
    ASSERT_FALSE(start.rowFocused()) << "the start screen opens ready to play";

    press(way.focus);
    ASSERT_TRUE(start.rowFocused());
    // Remembered because the keys that move the focus also steer the player during a run; the
    // position is compared after the first arrow press.
    const glm::vec3 standing = MovementHandler::instance->PlayerPosition();
    press(way.right);  // DAMAGE -> HEALTH
    press(way.confirm);
    // Both levels are checked: Damage still at 0 shows that the focus had moved on before the
    // confirm.
    EXPECT_EQ(SaveLoadManager::GetUpgradeLevel("HP"), 1);
    EXPECT_EQ(SaveLoadManager::GetUpgradeLevel("Damage"), 0);
    EXPECT_FLOAT_EQ(MovementHandler::instance->PlayerPosition().x, standing.x)
        << "the arrow moved the focus, not the player";

    // The row begins STATS, DAMAGE, HEALTH, so two steps left of HEALTH is index 0. One more step
    // left wraps round to CARDS at the far end, which is used further down.
    press(way.left);
    press(way.left);  // STATS
    press(way.confirm);
    ASSERT_TRUE(Open(menu().statsPanel));
    // The panel opens with the focus on POWER, the Attack stat, so one step down reaches
    // TOUGHNESS, the Defence stat.
    press(way.down);  // TOUGHNESS
    press(way.confirm);
    EXPECT_EQ(SaveLoadManager::GetStat("Defence"), 1);
    EXPECT_EQ(SaveLoadManager::GetStat("Attack"), 0);
    press(way.left);
    press(way.left);  // round to the X
    press(way.confirm);
    EXPECT_FALSE(Open(menu().statsPanel));
    // Attack is looked at again because the way to the X leads over POWER, and the confirm must
    // not have bought it.
    EXPECT_EQ(SaveLoadManager::GetStat("Attack"), 0);
    ASSERT_TRUE(start.rowFocused()) << "the press closed the screen and did nothing else";
    ASSERT_EQ(start.focused(), 0) << "still on STATS";

    auto* cards = Tarn::Cards::CardsHandler::GetInstance();
    // Added directly so that there is a known card, ID 0, to look for whatever the pack contains.
    cards->GetCard(0)->AddCard(1);  // one owned card to equip, first in the collection
    press(way.left);                // round to CARDS
    press(way.confirm);
    ASSERT_TRUE(Open(menu().cardsScreen));
    press(way.confirm);  // the small pack
    EXPECT_GT(cards->boughtCardCounter, 0);
    ASSERT_TRUE(cards->boughtCardPanelActive);
    // Leaves time for the bought cards to be shown; the next confirm then collects them and closes
    // the panel.
    Run(3.0);
    press(way.confirm);  // collect
    Run(0.5);
    ASSERT_FALSE(cards->boughtCardPanelActive);

    // Down from the packs, past the slots, into the collection, and along its top row to the
    // owned card (the collection may sort its cards).
    const auto focusedView = [&]() -> Tarn::Cards::CardBehaviour* {
      // The focus is an index into Buttons(), so the list is fetched anew each time. The result is
      // null while the focus is on something other than a card, such as a pack or a slot.
      PanelKeys& keys = *menu().cardsKeys;
      const auto row = keys.Buttons();
      engine::SceneObject* focused = row[static_cast<size_t>(keys.focused())].object();
      return focused->GetComponent<Tarn::Cards::CardBehaviour>();
    };
    // Stops as soon as a card has the focus, and gives up after four steps so that a broken path
    // fails the assertion instead of looping.
    for (int i = 0; i < 4 && !focusedView(); ++i) press(way.down);
    ASSERT_NE(focusedView(), nullptr);
    // Moves left first, then right, checking before each step. With three steps to the right, four
    // positions are looked at, the last by the assertion below.
    for (int i = 0; i < 3; ++i) press(way.left);
    for (int i = 0; i < 3 && focusedView()->card()->ID() != 0; ++i) press(way.right);
    ASSERT_EQ(focusedView()->card()->ID(), 0);
    auto* detail = Tarn::Cards::CardPanel::GetInstance();
    press(way.confirm);
    ASSERT_TRUE(detail->IsActive()) << "no owned card was reached";
    // Confirming in the detail panel only begins equipping; the card is put on when a slot is
    // confirmed afterwards.
    press(way.confirm);  // EQUIP
    ASSERT_TRUE(Tarn::Cards::CardsHandler::IsEquipping);
    Run(0.3);
    press(way.confirm);  // the free slot the focus went to
    Run(0.5);
    EXPECT_FALSE(Tarn::Cards::CardsHandler::IsEquipping);
    // A CardID of -1 marks an empty slot.
    EXPECT_NE(cards->equipSlots[0].CardID(), -1);
    press(way.back);
    EXPECT_FALSE(Open(menu().cardsScreen));
    ASSERT_TRUE(start.rowFocused()) << "back closes the screen only";

    // With the screen already closed, a second back leaves the button row. The confirm that bought
    // things a moment ago now starts the run.
    press(way.back);
    EXPECT_FALSE(start.rowFocused()) << "back, with nothing open, gives the keys to play again";
    EXPECT_FALSE(Started());
    press(way.confirm);
    ASSERT_TRUE(Started());
    EXPECT_TRUE(MovementHandler::instance->joystick->readsKeysAndPad) << "the run steers";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    engine::Input().InjectGamepadConnected(false);
  }
}

// Y focuses the row on Upgrade Damage; two separate pushes to the right then go to HP and on to
// Income. Throughout, the player must stay where they stood.
TEST_F(ShopSceneTest, TheStickMovesTheShopFocusOnePushAtATimeAndSteersNoOne) {
  Launch();
  PressWith(PadControl(engine::GamepadButton::Y), *engine);
  PanelKeys& start = *menu().startKeys;
  ASSERT_TRUE(start.rowFocused());
  const auto focusedName = [&] {
    return start.Buttons()[static_cast<size_t>(start.focused())].object()->name();
  };
  ASSERT_EQ(focusedName(), "Upgrade Damage");
  const glm::vec3 standing = MovementHandler::instance->PlayerPosition();
  // Holds the stick at the given value for half a second. The pushes to 0 in between are what let
  // the next push count as a new step.
  const auto push = [&](float x) {
    engine::Input().InjectGamepadAxis(engine::GamepadAxis::LeftX, x);
    Run(0.5);
  };
  push(1.0f);
  EXPECT_EQ(focusedName(), "Upgrade HP") << "a push held half a second is one step";
  push(0.0f);
  push(1.0f);
  EXPECT_EQ(focusedName(), "Upgrade Income");
  push(0.0f);
  EXPECT_FLOAT_EQ(MovementHandler::instance->PlayerPosition().x, standing.x);
  EXPECT_FLOAT_EQ(MovementHandler::instance->PlayerPosition().z, standing.z);
  engine::Input().InjectGamepadConnected(false);
}

// Defence is saved at its top level, 20, before the launch. From Attack one step down must
// therefore land on Income, and the confirm raises Income from 0 to 1 while the other two stay
// unchanged.
TEST_F(ShopSceneTest, TheKeyFocusPassesOverAStatAtItsTopLevel) {
  SaveLoadManager::SetCurrency("Coins", 3000);
  SaveLoadManager::SetStat("Defence", 20);
  Launch();
  menu().OpenStats();
  Run(0.1);
  PressWith(KeyControl(engine::Key::Down), *engine);
  PressWith(KeyControl(engine::Key::Enter), *engine);
  EXPECT_EQ(SaveLoadManager::GetStat("Income"), 1) << "Down went from POWER to FORTUNE";
  EXPECT_EQ(SaveLoadManager::GetStat("Defence"), 20);
  EXPECT_EQ(SaveLoadManager::GetStat("Attack"), 0);
}

TEST_F(ShopSceneTest, TheCollectionScrollsToTheCardTheKeysFocusAndBackUp) {
  Launch();
  menu().OpenCards();
  Run(0.1);
  PanelKeys& keys = *menu().cardsKeys;
  const auto focused = [&] { return keys.Buttons()[static_cast<size_t>(keys.focused())].object(); };
  const auto viewport = engine::RectOf(Named("Collection")).ScreenCorners();
  // Taking the minimum and maximum gives the vertical limits whichever corner comes first.
  const float bottom = std::min(viewport[0].y, viewport[1].y);
  const float top = std::max(viewport[0].y, viewport[1].y);
  // Down until the focus goes no further: every card it passes is scrolled into sight.
  int moves = 0;
  // `moves` counts only the presses that moved the focus, because the break skips the increment.
  // Twelve is the upper limit. Packs and slots are passed over by the visibility check but still
  // count as moves.
  for (engine::SceneObject* before = focused(); moves < 12; ++moves) {
    PressWith(KeyControl(engine::Key::Down), *engine);
    if (focused() == before) break;
    before = focused();
    if (!before->GetComponent<Tarn::Cards::CardBehaviour>()) continue;
    SCOPED_TRACE(moves);
    EXPECT_GT(CentreOf(*before).y, bottom);
    EXPECT_LT(CentreOf(*before).y, top);
  }
  // Starts at the viewport's top edge and takes the smallest y of all cards, which is the centre
  // line of the last row.
  float lowest = top;
  for (const auto& target : keys.Buttons()) {
    if (target.object()->GetComponent<Tarn::Cards::CardBehaviour>()) {
      lowest = std::min(lowest, CentreOf(*target.object()).y);
    }
  }
  EXPECT_NEAR(CentreOf(*focused()).y, lowest, 1.0f) << "Down reaches the collection's last row";
  // As many steps up as were made down must end on the small pack, where the screen opened.
  for (int i = 0; i < moves; ++i) PressWith(KeyControl(engine::Key::Up), *engine);
  EXPECT_EQ(focused()->name(), "Offer Small") << "Up climbs back the same way";
}

// Notes the run's values, buys one of everything and equips a damage card, then checks that each
// value moved the right way. A second Launch on the same save must bring the purchases back.
TEST_F(ShopSceneTest, PurchasesChangeTheRunsValuesAndARestartKeepsEverythingBought) {
  SaveLoadManager::SetCurrency("Coins", 5000);
  Launch();
  const float punch = PlayerAttackHandler::instance->attackDamage.Get();
  const float skills = Skills::SkillsHandler::instance->damageMultiplier.Get();
  const float health = PlayerBehaviour::instance->maxHP.Get();
  auto& coins = CurrenciesHandler::GetInstance()->GetAdaptiveMultiplier(CurrencyTypes::Coins);
  const float income = coins.Get();
  EXPECT_FLOAT_EQ(PlayerBehaviour::instance->damageTaken.Get(), 1.0f);

  // Upgrade, stat and pack purchases are called directly here, not tapped, as this test is about
  // their effect.
  for (int i = 0; i < 3; ++i) IncrementalHandler::instance->UpgradeButton(i);
  auto* stats = Tarn::Stats::StatsHandler::GetInstance();
  for (auto& row : stats->stats) row.Buy(*stats);
  auto* cards = Tarn::Cards::CardsHandler::GetInstance();
  Tarn::Cards::Card* glove = cards->GetCard(0);  // a damage card
  glove->AddCard(1);
  cards->equipSlots[0].EquipCard(glove, *cards, false, false);
  cards->Purchase(1);
  Run(3.0);
  cards->CloseBoughtCardPanel();
  Run(0.5);

  // The gain must exceed 99 % of the card's damage, a margin for float rounding: with a punch of
  // 10 and a card worth 5, the result must be above 14.95.
  EXPECT_GT(PlayerAttackHandler::instance->attackDamage.Get(), punch + glove->Damage() * 0.99f);
  EXPECT_GT(Skills::SkillsHandler::instance->damageMultiplier.Get(), skills);
  EXPECT_GT(PlayerBehaviour::instance->maxHP.Get(), health);
  // This is a multiplier on incoming damage that started at 1, so buying defence lowers it.
  EXPECT_LT(PlayerBehaviour::instance->damageTaken.Get(), 1.0f);
  EXPECT_GT(coins.Get(), income);

  // Copied as plain values because the objects they come from do not survive the next Launch; for
  // the same reason `stats` and `cards` are fetched again after it.
  const int64_t coinsLeft = SaveLoadManager::GetCurrency("Coins");
  const int32_t shopCounter = cards->boughtCardCounter;
  const float statPrice = stats->stats[0].price;
  const float attackValue = stats->GetStatValue(Tarn::Stats::StatTypes::Attack);
  Launch();
  stats = Tarn::Stats::StatsHandler::GetInstance();
  cards = Tarn::Cards::CardsHandler::GetInstance();
  EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), coinsLeft);
  for (const auto& entry : IncrementalHandler::instance->incrementals) {
    EXPECT_EQ(entry.level, 1) << entry.name;
  }
  EXPECT_FLOAT_EQ(stats->GetStatValue(Tarn::Stats::StatTypes::Attack), attackValue);
  // Prices are not carried over: the purchase raised this one, and after the restart it is lower
  // again although the stat's value is kept.
  EXPECT_LT(stats->stats[0].price, statPrice) << "prices start again from the table";
  EXPECT_EQ(cards->boughtCardCounter, shopCounter);
  EXPECT_EQ(cards->equipSlots[0].CardID(), 0);
  EXPECT_GE(cards->GetCard(0)->CardCount(), 1);
}

// With 400 coins the bot must buy from every part of the shop and equip a card before it starts
// the run by itself.
TEST_F(ShopSceneTest, TheBotSpendsItsCoinsThroughTheButtonsAndThenStarts) {
  SaveLoadManager::SetCurrency("Coins", 400);
  Launch();
  app::AutoplayBot bot;
  // At most 5400 frames, 90 s at 60 frames a second, and fewer once the run starts. The bot acts
  // before each frame so that the frame can take in what it did.
  for (int frame = 0; frame < 60 * 90 && !Started(); ++frame) {
    bot.BeforeFrame();
    engine->RunFrame(kFrame);
  }
  ASSERT_TRUE(Started()) << "the bot never left the shop";
  const float left = static_cast<float>(SaveLoadManager::GetCurrency("Coins"));
  for (const auto& entry : IncrementalHandler::instance->incrementals) {
    // Coins may be left over, but fewer than the price of any upgrade: the bot has to go on buying
    // until none is within reach.
    EXPECT_LT(left, entry.price) << entry.name << " was still affordable";
  }
  EXPECT_GT(SaveLoadManager::GetUpgradeLevel("Damage"), 0);
  EXPECT_GT(SaveLoadManager::GetStat("Attack"), 0);
  auto* cards = Tarn::Cards::CardsHandler::GetInstance();
  EXPECT_GT(cards->boughtCardCounter, 0) << "no card pack was bought";
  EXPECT_NE(cards->equipSlots[0].CardID(), -1) << "a bought card was not put on";
}

}  // namespace
