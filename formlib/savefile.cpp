#include "formlib/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "formlib/fcreate_error.h"

namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes through a symbolic link to the file it names, so that the link stays.
std::string ResolveTarget(const std::string& fileName) {
    struct stat st;
    if (lstat(fileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(fileName.c_str(), resolved)) return resolved;
    }
    return fileName;
}

}  // namespace

void SaveBytesToFile(const std::string& fileName, std::string_view bytes) {
    if (fileName.empty()) throw EFCreateError(fileName, ENOENT);
    const std::string target = ResolveTarget(fileName);

    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw EFCreateError(fileName, EISDIR);

    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) throw EFCreateError(fileName, errno);

    auto fail = [&](int err) {
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        throw EFCreateError(fileName, err);
    };

    // A new file gets the usual 0666 less umask; a replaced file keeps its mode.
    mode_t mode;
    if (stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) fail(errno);

    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) fail(errno);
    int rc = close(fd);
    fd = -1;
    if (rc != 0) fail(errno);
    if (rename(temp.c_str(), target.c_str()) != 0) fail(errno);

    // Make the rename itself durable; a failure here loses nothing already written.
    int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
