/*
 * Helpers for the fuzz targets. Fail reports a broken check and aborts, adding the replayed
 * input's path when gReplaying is set. WriteTemp writes into the process's scratch folder and also
 * aborts when a file cannot be written. Input reads the fuzz bytes through one cursor that every
 * read advances, and gives zeros or empty views once that cursor reaches the end.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "corelib/channels.h"
#include "formlib/memo.h"
#include "testsupport/scratch_dir.h"

namespace fuzz {

std::string gReplaying;

void Fail(const char* expr, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s%s%s\n", file, line, expr,
                 gReplaying.empty() ? "" : "\n  input: ", gReplaying.c_str());
    // Flushes before abort so the report is not lost in the buffer.
    std::fflush(stderr);
    std::abort();
}

bool Thorough() {
    // The variable is looked up once, on the first call.
    static const bool asked = std::getenv("WB_FUZZ_THOROUGH") != nullptr;
    return asked || !gReplaying.empty();
}

const std::string& TempDir() {
    static testsupport::TScratchDir folder("wbfuzz");
    return folder.Path();
}

str WriteTemp(const char* name, std::string_view bytes) {
    const str path = TempDir() + "/" + name;
    try {
        testsupport::WriteFile(path, bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::abort();
    }
    return path;
}

std::uint8_t Input::Byte() {
    return mPos < mData.size() ? static_cast<std::uint8_t>(mData[mPos++]) : 0;
}

std::uint32_t Input::U32() {
    std::uint32_t v = 0;
    // Little-endian: bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(Byte()) << (8 * i);
    return v;
}

std::string_view Input::Until(char sep) {
    if (mPos >= mData.size()) return {};
    std::size_t end = mData.find(sep, mPos);
    std::string_view piece;
    if (end == std::string_view::npos) {
        piece = mData.substr(mPos);
        mPos = mData.size();
    } else {
        piece = mData.substr(mPos, end - mPos);
        // The separator is consumed, so it appears in neither piece.
        mPos = end + 1;
    }
    return piece;
}

std::string_view Input::Rest() {
    std::string_view rest = mPos < mData.size() ? mData.substr(mPos) : std::string_view();
    mPos = mData.size();
    return rest;
}

void QuietMemo() {
    static TMemoryMemo memo;
    memo.SetText(AnsiString(""));
    mprintf.SetMemo(&memo);
}

strs LoadLines(std::string_view text) { return SplitLines(text); }

}  // namespace fuzz
