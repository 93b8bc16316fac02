// Stdio streams in memory for code that takes a FILE* (the console tools take
// their input, output, messages and progress that way): one that keeps what
// is written to it, and one that yields given bytes. The capture has no file
// descriptor (fileno gives -1). Capture of the memo channel is in
// memo_capture.h.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

// A FILE* open for writing whose bytes can be read back at any time. The
// stream is closed when the object ends: do not fclose File() yourself.
class TStreamCapture {
public:
    // Throws std::runtime_error when the stream cannot be opened.
    TStreamCapture();
    ~TStreamCapture();
    TStreamCapture(const TStreamCapture&) = delete;
    TStreamCapture& operator=(const TStreamCapture&) = delete;

    std::FILE* File() const { return mFile; }
    // Every byte written so far (the stream is flushed first); writing may go
    // on afterwards and appends.
    std::string Text() const;

private:
    char* mBuffer = nullptr;
    std::size_t mSize = 0;
    std::FILE* mFile;
};

// A FILE* open for reading that yields exactly the given bytes, then EOF.
// The stream is closed when the object ends.
class TStreamInput {
public:
    // Throws std::runtime_error when the stream cannot be opened.
    explicit TStreamInput(std::string_view bytes);
    ~TStreamInput();
    TStreamInput(const TStreamInput&) = delete;
    TStreamInput& operator=(const TStreamInput&) = delete;

    std::FILE* File() const { return mFile; }

private:
    std::string mBytes;
    std::FILE* mFile;
};

}  // namespace testsupport
