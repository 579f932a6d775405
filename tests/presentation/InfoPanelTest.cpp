/*
 * Checks how InfoPanel is found through its static instance, filled from its list of entries,
 * shown and hidden. The fixture leaves the panel's object inactive, so it also covers a panel
 * whose start has not run yet. The text labels are separate objects that the tests read directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "presentation/InfoPanel.h"

namespace {

struct InfoPanelTest : ::testing::Test {
  engine::Engine engine;
  // The object and labels are created by member initialisers, which run in declaration order, so
  // the engine has to stay above them.
  engine::SceneObject& panelObject = engine::CreateObject("Info panel");
  engine::TextLabel& label = Label("Label");
  engine::TextLabel& description = Label("Description");
  engine::TextLabel& from = Label("From");
  engine::TextLabel& to = Label("To");
  InfoPanel* panel = nullptr;

  InfoPanelTest() {
    // The instance is static and would otherwise carry over from the previous test.
    InfoPanel::Instance = nullptr;
    // Deactivated before the component is added, so that the panel does not start until ShowPanel
    // activates it.
    panelObject.SetActive(false);
    panel = &panelObject.AddComponent<InfoPanel>();
    panel->infos = {{"Speed", "Run faster"}, {"Cards", "Better cards to buy"}};
    panel->panel = &panelObject;
    panel->labelText = &label;
    panel->descriptionText = &description;
    panel->levelFromText = &from;
    panel->levelToText = &to;
  }

  engine::TextLabel& Label(const char* name) {
    return engine::CreateObject(name).AddComponent<engine::TextLabel>();
  }
};

TEST_F(InfoPanelTest, GetInstanceFindsAPanelThatWaitsHidden) {
  EXPECT_EQ(InfoPanel::GetInstance(), panel);
  EXPECT_EQ(InfoPanel::Instance.get(), panel);
  EXPECT_FALSE(panel->started) << "not created while its object is inactive";
  engine::Destroy(panelObject);
  // The destruction is given a frame to take effect before the lookup is repeated.
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(InfoPanel::GetInstance(), nullptr) << "a destroyed panel is not handed out";
}

TEST_F(InfoPanelTest, ShowPanelFillsTheTextsAndShowsItAndTheTutorialHidesIt) {
  // Entry 1 is the second one, "Cards"; 4 and 5 become the two level texts.
  InfoPanel::GetInstance()->ShowPanel(1, 4, 5);
  EXPECT_TRUE(panelObject.activeSelf());
  EXPECT_TRUE(panel->started);
  EXPECT_EQ(label.text, "Cards");
  EXPECT_EQ(description.text, "Better cards to buy");
  EXPECT_EQ(from.text, "Level 4");
  EXPECT_EQ(to.text, "Level 5");
  panel->OnTutorialStarted();
  EXPECT_FALSE(panelObject.activeSelf());
}

TEST_F(InfoPanelTest, AnUnknownEntryIsReportedAndShowsNothing) {
  engine::ScopedLogCapture log;
  // With two entries the valid indices are 0 and 1, so 2 and -1 are the nearest values outside.
  // Each call has to log its own error.
  panel->ShowPanel(2, 1, 2);
  panel->ShowPanel(-1, 1, 2);
  EXPECT_FALSE(panelObject.activeSelf());
  EXPECT_EQ(label.text, "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
