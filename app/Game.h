#pragma once
// Sets the engine up for one run of the program: save store, scenes, the first scene.
#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace app {

class Game {
 public:
  explicit Game(const Options& options);
  ~Game();

  engine::Engine& engine() { return *engine_; }
  // Opens the scene the options name; false (with one message) when there is none such.
  bool OpenFirstScene();

 private:
  Options options_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
