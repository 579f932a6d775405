/*
 * Registers scenes that show the shop in a fixed state. Each one runs BuildShopPreview with a
 * different Screen value: it fills an in-memory save, builds the first stage's scene on top of it,
 * and adds an opener component. The opener waits one frame and then drives the real menu and cards
 * handler to reach the wanted screen. The save has to be in place before the stage is built, so
 * that whatever is read during building comes from it.
 */
#include "content/economy/ShopPreview.h"

#include <memory>

#include "content/economy/ShopMenu.h"
#include "content/stage/StageScene.h"
#include "economy/Cards/CardPanel.h"
#include "economy/Cards/CardsHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/store/KeyValueStore.h"
#include "foundations/Helpers/SerializedList.h"
#include "persistence/SaveLoadManager.h"
#include "stage/InGameUI.h"

namespace content {
namespace {

enum class Screen { Start, StartKeys, Stats, Cards, Card, Bought };

// A save of a player some stages in: coins, upgrades, stats and a collection.
void FillPreviewSave() {
  // Static because UseStore is given a bare pointer: the store has to outlive this function.
  static std::unique_ptr<engine::KeyValueStore> memory;
  memory = engine::KeyValueStore::InMemory();
  SaveLoadManager::UseStore(memory.get());
  SaveLoadManager::SetCurrency("Coins", 480);
  SaveLoadManager::SetUpgradeLevel("Damage", 4);
  SaveLoadManager::SetUpgradeLevel("HP", 2);
  SaveLoadManager::SetUpgradeLevel("Income", 1);
  SaveLoadManager::SetStat("Attack", 3);
  SaveLoadManager::SetStat("Defence", 20);
  SaveLoadManager::SetStat("Income", 1);
  for (int i = 0; i < 4; ++i) SaveLoadManager::IncreaseFakeLevel();
  Tarn::Helpers::SerializedList<Tarn::Cards::Card::SaveUnit> levels;
  // The position in this list is the card id, the value its number of copies.
  const int copies[] = {3, 1, 2, 1, 0, 4, 1, 0, 1, 0, 2, 0, 0, 1, 0, 0, 1};
  int id = 0;
  for (const int count : copies) {
    // The third value is 2 for ids divisible by 5, else 1 for a card with copies and 0 for one
    // without. So id 0 is saved as {0, 3, 2}, id 1 as {1, 1, 1} and id 4 as {4, 0, 0}.
    levels.Add({id, count, id % 5 == 0 ? 2 : (count > 0 ? 1 : 0)});
    ++id;
  }
  levels.Save("PunchCardsCardLevels");
  // Ids 5 and 13 both have copies in the list above (4 and 1); keep that true when changing either
  // list.
  Tarn::Helpers::SerializedList<int32_t> equipped(std::vector<int32_t>{5, 13, -1, -1});
  equipped.Save("PunchCardsEquippedCards");
  SaveLoadManager::SetCardCounter("PunchCardsBoughtCards", 36, 0);
}

class ShopPreviewOpener : public engine::Component {
 public:
  // Assigned after the component is added; OpenEnum reads it only after its one-frame wait.
  Screen screen = Screen::Start;

 protected:
  void OnStarted() override { StartRoutine(OpenEnum()); }

 private:
  // One frame in, after every manager has started.
  engine::Routine OpenEnum() {
    co_await engine::NextFrame{};
    ShopMenu* menu = ShopMenu::instance.get();
    auto* cards = Tarn::Cards::CardsHandler::GetInstance();
    // Without the menu or the cards handler the scene simply stays on the start screen.
    if (!menu || !cards) co_return;
    switch (screen) {
      case Screen::Start:
        break;
      case Screen::StartKeys:
        // As Tab would: the row takes the focus on its next frame.
        engine::Input().InjectKeyDown(engine::Key::Tab);
        // The key stays down across one frame so that it can be seen as pressed before it is
        // released.
        co_await engine::NextFrame{};
        engine::Input().InjectKeyUp(engine::Key::Tab);
        break;
      case Screen::Stats:
        menu->OpenStats();
        break;
      case Screen::Cards:
        menu->OpenCards();
        break;
      case Screen::Card:
        // The cards screen is opened first, then the detail of card 0 is shown over it.
        menu->OpenCards();
        if (auto* panel = Tarn::Cards::CardPanel::GetInstance()) {
          panel->ShowPanel(cards->GetCard(0), cards);
        }
        break;
      case Screen::Bought:
        menu->OpenCards();
        // Goes through the handler's own Purchase, so the result comes out of the preview save set
        // up earlier.
        cards->Purchase(1);
        break;
    }
  }
};

// The order is save, scene, then opener. The InGameUI flag is changed right after building, and
// skipped if no such object or component is found.
void BuildShopPreview(Screen screen) {
  FillPreviewSave();
  BuildStageScene(kFirstStageSceneIndex);
  if (engine::SceneObject* flow = engine::CurrentWorld().FindObject("InGameUI")) {
    if (auto* ui = flow->GetComponent<InGameUI>()) ui->opensStoredScene = false;
  }
  engine::CreateObject("Shop Preview").AddComponent<ShopPreviewOpener>().screen = screen;
}

}  // namespace

void RegisterShopPreviews(engine::SceneManager& scenes) {
  scenes.Register(kPreviewShopSceneIndex, "preview-shop", [] { BuildShopPreview(Screen::Start); });
  scenes.Register(kPreviewStatsSceneIndex, "preview-stats",
                  [] { BuildShopPreview(Screen::Stats); });
  scenes.Register(kPreviewCardsSceneIndex, "preview-cards",
                  [] { BuildShopPreview(Screen::Cards); });
  scenes.Register(kPreviewCardSceneIndex, "preview-card", [] { BuildShopPreview(Screen::Card); });
  scenes.Register(kPreviewBoughtSceneIndex, "preview-bought",
                  [] { BuildShopPreview(Screen::Bought); });
  scenes.Register(kPreviewShopKeysSceneIndex, "preview-shop-keys",
                  [] { BuildShopPreview(Screen::StartKeys); });
}

}  // namespace content
