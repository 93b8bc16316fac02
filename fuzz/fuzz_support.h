// Shared pieces of the fuzz targets. Every target defines
// LLVMFuzzerTestOneInput; it is built as a libFuzzer binary by the clang fuzz
// build and, in every build, into a test that replays the kept inputs of
// fuzz/corpus/<target>/. FUZZ_CHECK reports a broken property with the input
// being replayed and aborts, which both libFuzzer and the test runner catch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "testsupport/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

[[noreturn]] void Fail(const char* expr, const char* file, int line);

// The input file being replayed by the regression test (empty under libFuzzer).
extern std::string gReplaying;

// True when a target should also run its costly checks (a whole-file round
// trip, say): in the replay tests, and under libFuzzer when WB_FUZZ_THOROUGH
// is set, as in the pass of scripts/fuzz.sh over the grown corpus. Plain
// fuzzing leaves them out to try many inputs a second.
bool Thorough();

// A private folder of this process, removed at exit.
const std::string& TempDir();
// Writes bytes to TempDir()/name (plain write, not atomic) and returns the
// path; aborts when it cannot. Read files back with testsupport::ReadFile.
str WriteTemp(const char* name, std::string_view bytes);

// Reads input pieces without running past the end: each call takes what it
// names or, at the end, zeros / the rest.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : mData(reinterpret_cast<const char*>(data), size) {}
    std::uint8_t Byte();
    std::uint32_t U32();
    // The bytes up to the next sep (which is consumed), or the rest.
    std::string_view Until(char sep);
    std::string_view Rest();
    bool Empty() const { return mPos >= mData.size(); }

private:
    std::string_view mData;
    std::size_t mPos = 0;
};

// Binds mprintf to an in-memory memo, emptied on every call, so that the
// readers' reports neither pile up nor reach a message box.
void QuietMemo();

// The lines of a text as strs::load reads it from a file, split in memory
// (SplitLines; the strs_load target checks that both agree).
strs LoadLines(std::string_view text);

}  // namespace fuzz

#define FUZZ_CHECK(cond)                                      \
    do {                                                      \
        if (!(cond)) ::fuzz::Fail(#cond, __FILE__, __LINE__); \
    } while (0)
