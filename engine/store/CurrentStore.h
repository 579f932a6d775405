#pragma once
// The save store the running game uses, chosen once by the program (the file in the data folder)
// or by a test. Game code reaches it through its save layer (persistence/SaveLoadManager.h);
// lower game layers that only keep a value under a key reach it here, without the save layer.
#include "engine/store/KeyValueStore.h"

namespace engine {

// nullptr goes back to a process-wide in-memory store, so a bare test still runs (not saving).
void UseCurrentStore(KeyValueStore* store);
KeyValueStore& CurrentStore();

}  // namespace engine
