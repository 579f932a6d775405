#pragma once
// The pop-up that tells what a rise in level brings: a title, a description, and the level
// it goes from and to.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

class InfoPanel : public engine::Component {
 public:
  struct Info {
    std::string label;
    std::string description;
  };

  static engine::Ref<InfoPanel> Instance;

  std::vector<Info> infos;
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::TextLabel> labelText;
  engine::Ref<engine::TextLabel> descriptionText;
  engine::Ref<engine::TextLabel> levelFromText;
  engine::Ref<engine::TextLabel> levelToText;
  bool started = false;
  bool ByPassTutorialLimitation = false;

  // The stored panel, else the first one in the world, on an inactive object too (the panel
  // usually waits hidden, so it has not been created yet when it is first asked for).
  static InfoPanel* GetInstance();

  // An index outside `infos` is logged and shows nothing.
  void ShowPanel(int i, int from, int to);
  void OnTutorialStarted();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};
