/*
 * Backs a stdio stream with an anonymous tmpfile. Text flushes, reads from the start, then seeks
 * back to the old end so that later writes keep appending.
 */
#include "testsupport/stream_capture.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {

TStreamCapture::TStreamCapture() : mFile(std::tmpfile()) {
    if (mFile == nullptr)
        throw std::runtime_error(std::string("cannot make a temporary file: ") +
                                 std::strerror(errno));
}

TStreamCapture::~TStreamCapture() { std::fclose(mFile); }

std::string TStreamCapture::Text() const {
    std::fflush(mFile);
    // The write position is saved here, because reading moves it.
    const long end = std::ftell(mFile);
    std::rewind(mFile);
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, mFile)) > 0) text.append(buf, n);
    std::fseek(mFile, end, SEEK_SET);
    return text;
}

}  // namespace testsupport
