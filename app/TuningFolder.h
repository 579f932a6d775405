#pragma once
// --tuning-dir: the three tuning documents read from a folder instead of the built-in ones, so
// tests and designers can shorten a stage without rebuilding. Each document keeps its built-in
// file name (enemyGroups.json, bosses.json, incrementalUnits.json); a file that is not in the
// folder leaves the built-in document in place.
#include <filesystem>
#include <string>

namespace app {

struct TuningLoadResult {
  bool ok = true;
  std::string error;  // one line naming the file and the problem
  int replaced = 0;   // documents taken from the folder
};

// Nothing is replaced unless every file present is readable and passes every check the game
// makes when it reads it (RemoteHelper::CheckDocumentText): a half-applied folder would mix
// designer files with built-in ones without anyone noticing, and a bad value found only when a
// stage is built leaves a stage that can never end.
TuningLoadResult LoadTuningFolder(const std::filesystem::path& folder);

}  // namespace app
