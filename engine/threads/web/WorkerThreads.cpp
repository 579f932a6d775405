// The browser build is made without threads: no cross-origin isolated page is needed, and no
// library is built twice.
#include "engine/threads/WorkerThreads.h"

namespace engine {

bool WorkerThreadsAvailable() {
  return false;
}

}  // namespace engine
