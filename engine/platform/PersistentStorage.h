// Makes written files durable where the file system alone does not. On a desktop a written file
// is on disk already; in a browser the data directory is memory mirrored into IndexedDB, and only
// a flush copies it there (the page mounts the folder and loads it before the program starts). The flush is asynchronous and coalesced: a request while one runs
// starts one more when it ends, so the last write is always in the mirror.
#pragma once

namespace engine {

// After a commit: copies the data directory to IndexedDB soon (browser); nothing on a desktop.
void FlushPersistentStorage();

}  // namespace engine
