/*
 * Fills the level pop-up's labels from a table of texts and shows or hides its panel object.
 * Callers reach it through GetInstance, which stores the panel it finds; OnCreated does not
 * register it.
 */
#include "presentation/InfoPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

engine::Ref<InfoPanel> InfoPanel::Instance;

namespace {

std::string LevelText(int level) {
  return "Level " + std::to_string(level);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  // A label that is not set is skipped, so a panel may leave some out.
  if (label) label->text = text;
}

}  // namespace

void InfoPanel::OnCreated() {
  started = true;
}

void InfoPanel::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
}

InfoPanel* InfoPanel::GetInstance() {
  if (Instance) return Instance.get();
  // The world lists every attached component, created or not, so inactive panels are found.
  InfoPanel* found = engine::CurrentWorld().FindComponent<InfoPanel>();
  // When no panel is found, null is stored and the next call searches again.
  Instance = found;
  return found;
}

void InfoPanel::ShowPanel(int i, int from, int to) {
  if (i < 0 || static_cast<size_t>(i) >= infos.size()) {
    engine::Log::Error("InfoPanel has no info " + std::to_string(i) + " (it has " +
                       std::to_string(infos.size()) + ")");
    return;
  }
  SetText(labelText, infos[static_cast<size_t>(i)].label);
  SetText(descriptionText, infos[static_cast<size_t>(i)].description);
  SetText(levelFromText, LevelText(from));
  SetText(levelToText, LevelText(to));
  // Shown last, so the panel appears with its new texts already in place.
  if (panel) panel->SetActive(true);
}

void InfoPanel::OnTutorialStarted() {
  if (panel) panel->SetActive(false);
}
