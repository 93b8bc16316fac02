// Frequency files (ReadFreqLines, ParseFreqLine; ReadFreqFile and
// WriteFreqFile in the thorough pass) and the n-gram subtraction that reads
// two of them (SubtractGrams; the whole gramsub in the thorough pass). A read
// list, written and read again, is the same list sorted; subtraction never
// raises a count and leaves the list alone when it reports nothing to print.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "corelib/text_encoding.h"
#include "freqfile/freqfile.h"
#include "fuzz/fuzz_support.h"
#include "gramsub/gramsub.h"
#include "testsupport/streams.h"

namespace {

bool Same(const FreqList& a, const FreqList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].gram != b[i].gram || a[i].count != b[i].count) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view nText = input.Until('\x1f');
    const std::string_view mText = input.Rest();

    for (const str& line : fuzz::LoadLines(nText)) {
        FreqEntry e;
        if (ParseFreqLine(line, e)) FUZZ_CHECK(!e.gram.empty() && e.gram.size() <= FREQ_GRAM_MAX);
    }

    // The lists as read from files, in memory: a file's lines are what
    // fuzz::LoadLines gives (the strs_load target checks that). The thorough
    // pass reads and writes real files and runs the whole program.
    FreqList nlist, mlist;
    ReadFreqLines(fuzz::LoadLines(nText), nlist);
    ReadFreqLines(fuzz::LoadLines(mText), mlist);

    FreqList sorted = nlist;
    SortFreq(sorted);
    FUZZ_CHECK(std::is_sorted(sorted.begin(), sorted.end(), FreqBefore));
    // What WriteFreqFile writes (sorted lines, CR LF), read again.
    std::string writtenText;
    for (const str& line : FreqLines(sorted)) writtenText += line + "\r\n";
    FreqList back;
    ReadFreqLines(fuzz::LoadLines(writtenText), back);
    FUZZ_CHECK(Same(back, sorted));

    str nPath, mPath;
    if (fuzz::Thorough()) {
        nPath = fuzz::WriteTemp("n.txt", nText);
        mPath = fuzz::WriteTemp("m.txt", mText);
        // A file in another encoding is refused; any other reads as from memory.
        const auto readsAs = [](const str& path, std::string_view text, const FreqList& want) {
            FreqList fromFile;
            const bool foreign = !ForeignEncodingOfLines(path, fuzz::LoadLines(text)).empty();
            FUZZ_CHECK(ReadFreqFile(path, fromFile) == !foreign);
            FUZZ_CHECK(foreign ? fromFile.empty() : Same(fromFile, want));
        };
        readsAs(nPath, nText, nlist);
        readsAs(mPath, mText, mlist);
        const str written = fuzz::TempDir() + "/written.txt";
        FreqList toWrite = nlist;
        WriteFreqFile(written, toWrite);
        FUZZ_CHECK(testsupport::ReadFile(written) == writtenText);
        readsAs(written, writtenText, sorted);
    }

    FreqList subtracted = nlist;
    const bool printed = SubtractGrams(subtracted, mlist);
    if (!printed) {
        FUZZ_CHECK(Same(subtracted, nlist));
    } else {
        FUZZ_CHECK(subtracted.size() == nlist.size());
        FUZZ_CHECK(std::is_sorted(subtracted.begin(), subtracted.end(), FreqBefore));
        // Each entry's count is at most what it was (matched by n-gram; the
        // list may hold one n-gram more than once, so compare the largest).
        for (const FreqEntry& e : subtracted) {
            std::uint32_t most = 0;
            for (const FreqEntry& o : nlist)
                if (o.gram == e.gram) most = std::max(most, o.count);
            FUZZ_CHECK(e.count <= most);
        }
    }

    if (fuzz::Thorough()) {
        testsupport::TStreamCapture out, err;
        char* argv[] = {const_cast<char*>("gramsub"), const_cast<char*>(nPath.c_str()),
                        const_cast<char*>(mPath.c_str()), nullptr};
        const int rc = RunGramsub(3, argv, out.File(), err.File());
        FUZZ_CHECK(rc == 0 || rc == 1);
    }
    return 0;
}
