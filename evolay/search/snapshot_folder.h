// The snapshot folder of a workspace: the names of its snapshots, the list
// of those it holds, and the lock that keeps one process writing it.
//
// A snapshot is named save<seed>_<year>_<state>.log: the seed of its run in
// six or more decimal digits, the generation in four or more upper-case
// hexadecimal digits and the driver state in two ("save000001_0003_02.log"),
// so that runs with different seeds never overwrite each other's files.
// Older snapshots without the seed ("save0003_02.log") are still listed.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "corelib/str.h"
#include "corelib/ui_text.h"

// The file name of the snapshot of (seed, year, state), without folder.
str SnapshotFileName(uint32_t seed, uint32_t year, uint32_t state);

struct TSnapshotName {
    bool hasSeed = false;  // false for the older names without the seed
    uint32_t seed = 0;
    uint32_t year = 0;
    uint32_t state = 0;
};

// Parses a file name (without folder) as a snapshot name; false for any
// other name.
bool ParseSnapshotName(const str& name, TSnapshotName& out);

struct TSnapshotEntry {
    str path;  // folder + "/" + name
    TSnapshotName name;
    std::time_t modified = 0;
};

// The snapshots in folder (files with a snapshot name), oldest first by
// (modification time, generation, state). Empty when the folder cannot be read.
std::vector<TSnapshotEntry> ListSnapshots(const str& folder);

// The name of the lock file inside a snapshot folder.
inline constexpr const char* SNAPSHOT_LOCK_NAME = ".evolay.lock";

// The lock of one snapshot folder, held by this process while any object
// refers to it: an exclusive flock on the folder's lock file, which the
// system releases when the process ends, also when it is killed. Objects of
// one process that lock the same folder share one lock.
class TSnapshotLock {
public:
    ~TSnapshotLock();
    TSnapshotLock(const TSnapshotLock&) = delete;
    TSnapshotLock& operator=(const TSnapshotLock&) = delete;

    // Creates the folder (with its parents) and takes its lock. On failure
    // returns null with problem set to a sentence that names the folder, and
    // for a folder in use says which process holds it and how to choose
    // another folder.
    static std::shared_ptr<TSnapshotLock> Acquire(const str& folder, TUiText& problem);

    const str& Folder() const { return mFolder; }  // the absolute folder

private:
    TSnapshotLock(str folder, int fd) : mFolder(std::move(folder)), mFd(fd) {}
    str mFolder;
    int mFd;
};

// The absolute form of a folder (relative ones from the working directory),
// without "." and ".." parts and without a trailing '/'.
str AbsoluteFolder(const str& folder);
