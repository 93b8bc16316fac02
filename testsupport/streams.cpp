#include "testsupport/streams.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

std::FILE* Opened(std::FILE* f) {
    if (f == nullptr)
        throw std::runtime_error(std::string("cannot open a memory stream: ") +
                                 std::strerror(errno));
    return f;
}

}  // namespace

TStreamCapture::TStreamCapture() : mFile(Opened(open_memstream(&mBuffer, &mSize))) {}

TStreamCapture::~TStreamCapture() {
    std::fclose(mFile);
    std::free(mBuffer);
}

std::string TStreamCapture::Text() const {
    // open_memstream publishes the buffer and its size on every flush.
    std::fflush(mFile);
    return std::string(mBuffer, mSize);
}

// fmemopen cannot open an empty buffer on every C library; /dev/null yields
// nothing just as well.
TStreamInput::TStreamInput(std::string_view bytes)
    : mBytes(bytes),
      mFile(Opened(mBytes.empty() ? std::fopen("/dev/null", "rb")
                                  : fmemopen(mBytes.data(), mBytes.size(), "rb"))) {}

TStreamInput::~TStreamInput() { std::fclose(mFile); }

}  // namespace testsupport
