// What a write past the process's file-size limit (ulimit -f) does. By default the system
// ends the process with a signal, which would lose the game being saved and leave its
// temporary file behind.
#pragma once

namespace platform {

// From now on a write past the file-size limit fails (EFBIG) like a write to a full disk,
// and the program reports it as any failing write. Call once at start-up, before any thread
// is made. Does nothing where the system sends no such signal.
void failWritesPastTheSizeLimit() noexcept;

}  // namespace platform
