#pragma once
// Whether this build can start threads of its own. The browser build cannot: its page runs on
// one thread, and there a std::async asked for a thread does not fail but waits for it for ever.
// Work that can also run later on the calling thread asks here first (std::launch::deferred
// where this says no).
namespace engine {

bool WorkerThreadsAvailable();

}  // namespace engine
