#pragma once
// The temporary file a save or a print run writes before it takes its
// target's place: ".<name>.XXXXXX" in the target's folder, the name cut so
// that the temporary name fits wherever the target's name fits (255 bytes).
// The writer holds a lock on its file while it works; a file of that naming
// whose lock nobody holds was left by a writer that was killed, and the next
// writer of the same target (or an open of it) removes it.
#include <string>

namespace pelvanto {

struct WorkFile {
    int fd = -1;       // open for writing, locked; closing it releases the lock
    std::string path;  // empty when the file could not be made
};

// Creates the target's temporary file exclusively (never through a link or
// over another file) with the mode `mode`; fd -1 and errno set on failure.
WorkFile createWorkFile(const std::string& target, unsigned mode);

// Removes the target's temporaries whose writer is gone: regular files of
// the process's own user, of the target's naming, that nobody holds locked.
// A concurrent writer's file and anything of another naming are left alone.
void removeStaleWorkFiles(const std::string& target);

// The permissions a new file gets under the process's umask.
unsigned newFileMode();

}  // namespace pelvanto
