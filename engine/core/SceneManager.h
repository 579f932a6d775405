#pragma once
// Scenes by index (0 boots, 1..N are stages) and by name. A load replaces every object that
// does not survive scene loads; it happens at the end of the frame that asked for it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
 public:
  using Build = std::function<void()>;

  void Register(int index, std::string name, Build build);
  bool Has(int index) const { return scenes_.count(index) > 0; }
  std::optional<int> IndexOf(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  std::vector<std::string> Names() const;

  // Requests a load at the end of this frame; an unknown index is refused with a log line.
  bool LoadScene(int index);
  void ReloadActiveScene() { LoadScene(activeIndex_); }
  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const;
  bool loadPending() const { return pending_.has_value(); }
  int loadsDone() const { return loadsDone_; }

  // Called by the engine: at start-up and at the end of a frame.
  void LoadNow(int index);
  void ProcessPendingLoad();

  // Called around every load (the save store drains its queue before one).
  std::function<void()> beforeLoad;
  std::function<void()> afterLoad;

 private:
  struct Scene {
    std::string name;
    Build build;
  };
  std::map<int, Scene> scenes_;
  std::optional<int> pending_;
  int activeIndex_ = -1;
  int loadsDone_ = 0;
};

}  // namespace engine
