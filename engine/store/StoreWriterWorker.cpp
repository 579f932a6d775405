#include "engine/store/StoreWriter.h"

namespace engine {

void StoreWriter::StartWorker() {
  thread_ = std::thread(&StoreWriter::Run, this);
}

// The operating system keeps what SQLite wrote.
void StoreWriter::FilesWritten() {}

}  // namespace engine
