// tapgrid: any key-time file gives a matrix text with its header (the
// CP932 "k1＼k2" cell, which also shows that the fuzz build's literals are the
// CP932 bytes) and CR LF rows, one per key and each with one cell per key;
// the program writes exactly that text to its output file.
#include "fuzz/fuzz_support.h"
#include "tapgrid/tapgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const str inPath = fuzz::WriteTemp("save.log", text);
    const str grid = TapgridText(fuzz::LoadLines(text));

    const std::string_view header =
        "k1\x81\x5f"
        "k2\t";
    FUZZ_CHECK(grid.compare(0, header.size(), header) == 0);
    FUZZ_CHECK(grid.size() >= 2 && grid.compare(grid.size() - 2, 2, "\r\n") == 0);
    // The header names every key once; every row then holds one cell per key.
    const size_t headerEnd = grid.find("\r\n");
    const size_t keys = (headerEnd - header.size()) / 2;
    size_t rows = 0;
    for (size_t pos = headerEnd + 2; pos < grid.size(); ++rows) {
        const size_t end = grid.find("\r\n", pos);
        FUZZ_CHECK(end != str::npos);
        pos = end + 2;
    }
    FUZZ_CHECK(rows == keys);

    const str outPath = fuzz::TempDir() + "/zOut.txt";
    FUZZ_CHECK(RunTapgrid(inPath, outPath, stderr) == 0);
    FUZZ_CHECK(testsupport::ReadFile(outPath) == grid);
    return 0;
}
