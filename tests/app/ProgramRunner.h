#pragma once
// Runs the fistfall program as a child process and collects what it prints.
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct ProgramRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// `environment` is a prefix of shell assignments / env(1) options, e.g. "SDL_VIDEODRIVER=x".
inline ProgramRun RunFistfall(const std::string& arguments, const std::string& environment = "") {
  const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                              FISTFALL_PROGRAM + " " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 256> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int raw = pipe ? pclose(pipe) : -1;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace testing_support
