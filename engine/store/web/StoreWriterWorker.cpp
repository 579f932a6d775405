// The browser's store writer: no thread (which would need a cross-origin isolated page and a
// threaded build of every library); the queue is committed at frame end instead, into the
// in-memory file system, where a commit takes microseconds. Each batch of commits is then
// copied to IndexedDB (web/pre.js mounts the data folder there and loads it before main).
#include <emscripten.h>

#include "engine/store/StoreWriter.h"

namespace engine {

void StoreWriter::StartWorker() {}

void StoreWriter::FilesWritten() {
  // One copy at a time; a request made while one runs is folded into one more afterwards.
  // clang-format off
  EM_ASM({
    const sync = Module.fistfallSync || (Module.fistfallSync = {running : false, again : false});
    const run = () => {
      sync.running = true;
      FS.syncfs(false, (error) => {
        if (error) console.error('fistfall: saving to IndexedDB failed: ' + error);
        sync.running = false;
        Module.fistfallSaved = (Module.fistfallSaved || 0) + 1;
        if (sync.again) {
          sync.again = false;
          run();
        }
      });
    };
    if (sync.running) {
      sync.again = true;
    } else {
      run();
    }
  });
  // clang-format on
}

}  // namespace engine
