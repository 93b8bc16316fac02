// The reader of run files (ReadRunBytes) on any bytes. It never fails and
// says why a file is no run exactly when it is none, in printable ASCII; a
// run or bare layout has layout lines; the lines it hands CMain::Load are
// free of comments and blanks; and those lines, written out and read again,
// give the same kind, problem, header and lines.
#include "fuzz/fuzz_support.h"
#include "layout/run_file.h"
#include "sub/sub.h"

namespace {

void CheckRead(const TRunFile& r) {
    FUZZ_CHECK(r.kind != TRunFileKind::CannotRead && r.kind != TRunFileKind::Folder);
    FUZZ_CHECK(r.problem.empty() == r.IsRun());
    for (char c : r.problem) FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    if (r.HasLayout()) FUZZ_CHECK(!r.layout.empty());
    if (!r.hasMain) FUZZ_CHECK(r.seed == 0 && r.year == 0 && r.state == 0 && r.comment.empty());
    strs stripped = r.lines;
    StripComments(stripped);
    FUZZ_CHECK(stripped == r.lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TRunFile r = ReadRunBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckRead(r);

    str written;
    for (const str& line : r.lines) written += line + "\r\n";
    const TRunFile again = ReadRunBytes(written);
    CheckRead(again);
    FUZZ_CHECK(again.kind == r.kind && again.problem == r.problem && again.hasMain == r.hasMain);
    FUZZ_CHECK(again.seed == r.seed && again.year == r.year && again.state == r.state &&
               again.comment == r.comment);
    FUZZ_CHECK(again.lines == r.lines);
    return 0;
}
