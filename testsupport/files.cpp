/*
 * Reads and writes whole files as raw bytes through stdio, and builds paths into the source tree.
 * WriteFile reports failure with an exception, while ReadFile quietly returns an empty string.
 */
#include "testsupport/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {

void WriteFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // errno is saved right after fwrite because fclose may overwrite it. When the write itself
    // failed, that saved error is the one reported.
    const int saved = errno;
    if (std::fclose(f) != 0 || !written)
        throw std::runtime_error("cannot write " + path + ": " +
                                 std::strerror(written ? errno : saved));
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that is missing and a file that is empty both give "", so callers cannot tell the two
    // apart.
    if (f == nullptr) return bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

std::string SourceDir() {
    const char* root = std::getenv("WB_SOURCE_DIR");
    // An empty WB_SOURCE_DIR counts as unset and falls back to the default.
    return root && *root ? root : WB_SOURCE_DIR_DEFAULT;
}

std::string SourcePath(const std::string& relative) { return SourceDir() + "/" + relative; }

}  // namespace testsupport
