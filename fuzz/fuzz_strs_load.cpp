// strs::load on any bytes: the lines must match a plain model of the line
// rules (CR, LF, CR LF and NUL end a line; after CR or LF, or CR LF, one NUL
// is part of the break; no empty last line after a final break), whatever the
// read chunks, and SplitLines of the same bytes agrees; saving the lines and
// loading them again gives the same lines.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

std::vector<std::string> ModelLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // bytes since the last break
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n' && c != '\0') {
            line += c;
            open = true;
            ++i;
            continue;
        }
        lines.push_back(line);
        line.clear();
        open = false;
        ++i;
        if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
        if (c != '\0' && i < text.size() && text[i] == '\0') ++i;
    }
    if (open) lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    strs lines;
    lines.push_back("kept only on failure");
    FUZZ_CHECK(lines.load(fuzz::WriteTemp("in.txt", text)) == 0);

    const std::vector<std::string> model = ModelLines(text);
    FUZZ_CHECK(lines.size() == model.size());
    for (size_t i = 0; i < model.size(); ++i) FUZZ_CHECK(lines[i] == model[i]);
    FUZZ_CHECK(SplitLines(text) == lines);

    const str saved = fuzz::TempDir() + "/saved.txt";
    lines.save(saved);
    std::string expected;
    for (const str& line : lines) expected += line + "\r\n";
    FUZZ_CHECK(testsupport::ReadFile(saved) == expected);
    strs again;
    FUZZ_CHECK(again.load(saved) == 0);
    FUZZ_CHECK(again == lines);
    return 0;
}
