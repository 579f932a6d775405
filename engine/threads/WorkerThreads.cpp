/*
 * Answers yes unconditionally, so callers here may start threads.
 */
#include "engine/threads/WorkerThreads.h"

namespace engine {

bool WorkerThreadsAvailable() {
  return true;
}

}  // namespace engine
