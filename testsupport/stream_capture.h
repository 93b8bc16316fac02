// Capture of what code writes to a stdio stream (the FILE* the console tools
// take for their messages and progress), and of the memo channel lives in
// memo_capture.h.
#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

// A FILE* open for writing whose bytes can be read back at any time. The
// stream is closed when the object ends: do not fclose File() yourself.
class TStreamCapture {
public:
    // Throws std::runtime_error when no temporary file can be made.
    TStreamCapture();
    ~TStreamCapture();
    TStreamCapture(const TStreamCapture&) = delete;
    TStreamCapture& operator=(const TStreamCapture&) = delete;

    std::FILE* File() const { return mFile; }
    // Every byte written so far (the stream is flushed first); writing may go
    // on afterwards and appends.
    std::string Text() const;

private:
    std::FILE* mFile;
};

}  // namespace testsupport
