/*
 * Formats and parses snapshot file names, lists a folder's snapshots oldest first, and locks a
 * snapshot folder for one process. ParseSnapshotName accepts the seeded names that
 * SnapshotFileName writes and also the older names without a seed. ListSnapshots keeps only the
 * files it accepts. A lock is an exclusive flock on the folder's lock file. A mutex-guarded map of
 * weak pointers, keyed by AbsoluteFolder, lets every Acquire in the process for one folder share a
 * single lock object. The map does not keep a lock alive.
 */
#include "evolay/search/snapshot_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace fs = std::filesystem;

namespace {

bool AllOf(const str& text, size_t from, size_t to, bool (*pred)(char)) {
    // An empty range is false, so an empty digit field never passes.
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!pred(text[i])) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpperHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }

uint32_t Number(const str& text, size_t from, size_t to, int base) {
    // Callers check the digits and length first, so stoull does not throw and the value fits 32
    // bits.
    return static_cast<uint32_t>(
        std::stoull(std::string(text.substr(from, to - from)), nullptr, base));
}

// The process's locks by absolute folder.
std::mutex gLocksMutex;
std::map<std::string, std::weak_ptr<TSnapshotLock>>& Locks() {
    static std::map<std::string, std::weak_ptr<TSnapshotLock>> locks;
    return locks;
}

// The process id written in a lock file, or empty.
str LockHolder(int fd) {
    // One byte stays zero; pread reads from offset 0 without moving the descriptor's offset.
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return str();
    str text(buf, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Anything but plain digits, such as a partly written file, gives empty, and the message then
    // names no process.
    return AllOf(text, 0, text.size(), IsDigit) ? text : str();
}

}  // namespace

str SnapshotFileName(uint32_t seed, uint32_t year, uint32_t state) {
    // Fields are minimum widths: seed 1, year 3, state 2 gives "save000001_0003_02.log", and
    // larger values simply widen.
    return strfmt("save%06u_%04X_%02X.log", seed, year, state);
}

bool ParseSnapshotName(const str& name, TSnapshotName& out) {
    const size_t n = name.size();
    if (n < 4 + 4 + 4 || name.compare(0, 4, "save") != 0 || name.compare(n - 4, 4, ".log") != 0)
        return false;
    const size_t end = n - 4;
    // Searching back from the '.' of ".log" finds the underscore before the state.
    const size_t last = name.rfind('_', end);
    if (last == str::npos || last < 4) return false;
    // The state: two or more hexadecimal digits; the generation before it.
    if (end - last - 1 < 2 || !AllOf(name, last + 1, end, IsUpperHex)) return false;
    // For "save0003_02.log" no second underscore follows "save", so this is an older name and the
    // year starts at 4.
    const size_t first = name.rfind('_', last - 1);
    TSnapshotName r;
    size_t yearFrom = 4;
    if (first != str::npos && first >= 4) {
        // Ten digits can still exceed 32 bits, so "save4294967296_0003_02.log" is caught by the
        // range check; "save1x_…" fails the digit check.
        if (!AllOf(name, 4, first, IsDigit) || first - 4 > 10) return false;
        const unsigned long long seed = std::stoull(std::string(name.substr(4, first - 4)));
        if (seed > 0xFFFFFFFFull) return false;
        r.hasSeed = true;
        r.seed = static_cast<uint32_t>(seed);
        yearFrom = first + 1;
    }
    // Four to eight hexadecimal digits keep the year within 32 bits; "003" is rejected.
    if (last - yearFrom < 4 || last - yearFrom > 8 || !AllOf(name, yearFrom, last, IsUpperHex))
        return false;
    if (end - last - 1 > 8) return false;
    r.year = Number(name, yearFrom, last, 16);
    r.state = Number(name, last + 1, end, 16);
    // out is written only on success.
    out = r;
    return true;
}

std::vector<TSnapshotEntry> ListSnapshots(const str& folder) {
    std::vector<TSnapshotEntry> out;
    std::error_code ec;
    // An unreadable folder or a failing step ends the loop and returns what was gathered so far.
    for (fs::directory_iterator it(folder.c_str(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const str name = it->path().filename().string();
        TSnapshotEntry e;
        if (!ParseSnapshotName(name, e.name)) continue;
        e.path = folder + "/" + name;
        struct stat st = {};
        // A failed stat leaves modified at 0, so that entry sorts first.
        if (stat(e.path.c_str(), &st) == 0) e.modified = st.st_mtime;
        out.push_back(std::move(e));
    }
    // std::sort is not stable, so entries equal in all three keys, such as two seeds' snapshots of
    // one generation and second, come out in no set order.
    std::sort(out.begin(), out.end(), [](const TSnapshotEntry& a, const TSnapshotEntry& b) {
        if (a.modified != b.modified) return a.modified < b.modified;
        if (a.name.year != b.name.year) return a.name.year < b.name.year;
        return a.name.state < b.name.state;
    });
    return out;
}

str AbsoluteFolder(const str& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder.empty() ? "." : folder.c_str(), ec);
    // If the folder cannot be made absolute, the given text is used as it stands.
    if (ec) p = folder.c_str();
    p = p.lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return str(s);
}

std::shared_ptr<TSnapshotLock> TSnapshotLock::Acquire(const str& folder, TUiText& problem) {
    problem = TUiText();
    const str absolute = AbsoluteFolder(folder);
    // The mutex is held for the whole acquisition, so two threads cannot both open and flock the
    // same folder.
    std::lock_guard<std::mutex> guard(gLocksMutex);
    auto& locks = Locks();
    if (auto it = locks.find(absolute.c_str()); it != locks.end())
        if (auto held = it->second.lock()) return held;

    std::error_code ec;
    // Errors are ignored here; a folder that cannot be made shows up as open failing.
    fs::create_directories(absolute.c_str(), ec);
    const str lockPath = absolute + "/" + SNAPSHOT_LOCK_NAME;
    // O_CLOEXEC keeps the descriptor, and so the lock, out of programs this process starts.
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const TUiText folderText = TUiText::Verbatim(absolute);
    if (fd < 0) {
        problem =
            TUiText("TSnapshotLock",
                    WB_TRANSLATE_NOOP("TSnapshotLock", "cannot use the snapshot folder %1: %2"),
                    {folderText, TUiText::Verbatim(std::strerror(errno))});
        return nullptr;
    }
    // LOCK_NB refuses at once instead of waiting. The flock belongs to this open file description,
    // so a second open in this process would also be refused; that is why the shared map exists.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before LockHolder and close can change it.
        const int error = errno;
        const str holder = LockHolder(fd);
        close(fd);
        if (error == EWOULDBLOCK && holder.empty())
            problem = TUiText(
                "TSnapshotLock",
                WB_TRANSLATE_NOOP("TSnapshotLock",
                                  "the snapshot folder %1 is in use by another Evolay process; "
                                  "one run writes a snapshot folder at a time: start this one in "
                                  "another workspace folder or choose another folder with "
                                  "--snapshot-dir DIR"),
                {folderText});
        else if (error == EWOULDBLOCK)
            problem = TUiText(
                "TSnapshotLock",
                WB_TRANSLATE_NOOP("TSnapshotLock",
                                  "the snapshot folder %1 is in use by another Evolay process "
                                  "(process %2); one run writes a snapshot folder at a time: "
                                  "start this one in another workspace folder or choose another "
                                  "folder with --snapshot-dir DIR"),
                {folderText, TUiText::Verbatim(holder)});
        else
            problem = TUiText(
                "TSnapshotLock",
                WB_TRANSLATE_NOOP("TSnapshotLock", "cannot lock the snapshot folder %1: %2"),
                {folderText, TUiText::Verbatim(std::strerror(error))});
        return nullptr;
    }
    // The holder's process id, for the message of a process that is refused.
    const std::string pid = std::to_string(getpid()) + "\n";
    // The file is truncated first so no digits of a longer earlier id remain; the write is
    // attempted only after a successful truncate.
    if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The id is only shown in messages; the lock holds without it.
    }
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<TSnapshotLock> lock(new TSnapshotLock(absolute, fd));
    // This replaces any expired entry left for the folder.
    locks[absolute.c_str()] = lock;
    return lock;
}

TSnapshotLock::~TSnapshotLock() {
    std::lock_guard<std::mutex> guard(gLocksMutex);
    auto& locks = Locks();
    // The entry is erased only when expired, so an entry that points to a live lock stays.
    if (auto it = locks.find(mFolder.c_str()); it != locks.end() && it->second.expired())
        locks.erase(it);
    close(mFd);  // releases the flock
}
