// narrowconv on any Shift-JIS text: every output line holds only half-width
// kana bytes and single blanks between them, with none at either end; the
// in-place form gives the same, and so does the conversion of all lines. In
// the thorough pass the program's output file is the converted non-empty
// lines of its input, unless the lines look like UTF-8 or EUC-JP text, which
// the program refuses without writing.
#include <cstdio>
#include <filesystem>

#include "corelib/text_encoding.h"
#include "fuzz/fuzz_support.h"
#include "narrowconv/narrowconv.h"

namespace {

void CheckNarrow(const str& line, const str& n) {
    for (size_t i = 0; i < n.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(n[i]);
        FUZZ_CHECK(c == ' ' || (c >= 0xA1 && c <= 0xDF));
        if (c == ' ') FUZZ_CHECK(i > 0 && i + 1 < n.size() && n[i + 1] != ' ');
    }
    str inPlace = line;
    NarrowLineInPlace(inPlace);
    FUZZ_CHECK(inPlace == n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckNarrow(str(text), NarrowLine(str(text)));

    const strs lines = fuzz::LoadLines(text);
    std::string expected;
    for (const str& line : lines) {
        const str n = NarrowLine(line);
        CheckNarrow(line, n);
        if (!n.empty()) expected += n + "\r\n";
    }
    // The program's conversion of all lines, as it saves them.
    strs work = lines, converted;
    NarrowLines(work, converted, nullptr);
    std::string joined;
    for (const str& line : converted) joined += line + "\r\n";
    FUZZ_CHECK(joined == expected);
    if (!fuzz::Thorough()) return 0;

    // The whole program on files; it guesses the encoding from the lines it read.
    const str in = fuzz::WriteTemp("in.txt", text);
    const str out = fuzz::TempDir() + "/out.txt";
    std::remove(out.c_str());
    std::FILE* err = std::fopen("/dev/null", "w");
    char* argv[] = {const_cast<char*>("narrowconv"), const_cast<char*>(in.c_str()),
                    const_cast<char*>(out.c_str()), nullptr};
    const int code = RunNarrowconv(3, argv, err);
    std::fclose(err);
    // Text that looks like UTF-8 or EUC-JP is refused and nothing is written.
    const bool foreign = GuessTextEncoding(EncodingSample(lines)) != TTextEncoding::ShiftJis;
    FUZZ_CHECK(code == (foreign ? 1 : 0));
    if (foreign)
        FUZZ_CHECK(!std::filesystem::exists(out.c_str()));
    else
        FUZZ_CHECK(testsupport::ReadFile(out) == expected);
    return 0;
}
