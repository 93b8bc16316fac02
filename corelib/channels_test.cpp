/*
 * Tests the channels. First comes line assembly across calls, through CRecordingPrintf, which logs
 * every output call. Then each sink is checked in turn: string, fan-out, FILE stream, stdout,
 * memo, the unbound memo warning, the global debug channel and the log file. Standard output and
 * error are captured with the gtest helpers, the message box goes to a recording handler, and the
 * log tests work in a scratch folder.
 */
#include "corelib/channels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "corelib/terminal.h"
#include "formlib/dialogs.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// Records every output call.
class CRecordingPrintf : public Czprintf {
public:
    std::vector<std::string> lines;

protected:
    void output(const str& line) override { lines.push_back(line); }
};

using Lines = std::vector<std::string>;

TEST(ChannelsTest, DeliversWholeLinesOnly) {
    CRecordingPrintf ch;
    ch("%s", "ab");
    ch("c\n%s", "de");
    // The c and LF of the second call complete the pending ab into one line, while de waits as
    // Pending until the LF of the next call.
    EXPECT_EQ(ch.lines, (Lines{"abc\n"}));
    EXPECT_EQ(ch.Pending(), "de");
    ch("\n");
    EXPECT_EQ(ch.lines, (Lines{"abc\n", "de\n"}));

    CRecordingPrintf two;
    two("one\ntwo\n");
    EXPECT_EQ(two.lines, (Lines{"one\n", "two\n"}));

    CRecordingPrintf none;
    none("no line break");
    EXPECT_TRUE(none.lines.empty());
    Czprintf& self = none("\n");
    EXPECT_EQ(&self, &none);  // a call returns the channel
    EXPECT_EQ(none.lines, (Lines{"no line break\n"}));
}

TEST(ChannelsTest, StrAndFanOutChannels) {
    Cstrprintf text;
    text("first %d\n", 1);
    text("second\n");
    EXPECT_EQ(text.Text(), "first 1\nsecond\n");

    CRecordingPrintf a, b;
    Coprintf both;
    both.Add(&a);
    both.Add(&b);
    both("x\ny");
    both("\n");
    EXPECT_EQ(a.lines, (Lines{"x\n", "y\n"}));
    EXPECT_EQ(b.lines, a.lines);
}

TEST(ChannelsTest, StreamChannelWritesBytesUnchanged) {
    char* buf = nullptr;
    size_t size = 0;
    std::FILE* mem = open_memstream(&buf, &size);
    ASSERT_NE(mem, nullptr);
    {
        Cffprintf ch(mem, true);  // closes the stream when destroyed
        // %% becomes % and the argument %d is copied as plain text; the stream sink adds no
        // formatting of its own.
        ch("100%% %s\n", "%d");
        ch("記録\n");
    }
    // open_memstream updates buf and size only on flush or close, and the owning channel's
    // destructor closed the stream.
    EXPECT_EQ(std::string(buf, size), "100% %d\n記録\n");
    free(buf);
}

TEST(ChannelsTest, StdoutChannelKeepsPercentSigns) {
    testing::internal::CaptureStdout();
    Cqprintf qprintf;
    qprintf("%s\n", "50% done %d");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "50% done %d\n");
}

TEST(ChannelsTest, MemoChannelAppendsAtTheEnd) {
    TMemoryMemo memo;
    memo.SetText("old\r\n");
    memo.SetSelStart(1);  // the caret elsewhere must not matter
    Cmprintf ch;
    ch.SetMemo(&memo);
    ch("a\nb");
    ch("\r\n");  // a CR LF in the text is not doubled
    // The LF after a became CR LF, and the CR LF given in the second call stayed a single break.
    EXPECT_EQ(memo.GetText(), "old\r\na\r\nb\r\n");
}

TEST(ChannelsTest, UnboundMemoChannelWarnsOnceAndUsesDebugOutput) {
    // A lambda without captures can reach only a static vector, not a local one.
    static std::vector<std::string> boxes;
    TMessageHandler old =
        SetMessageHandler([](const AnsiString& text) { boxes.push_back(text.Std()); });
    Cmprintf ch;
    testing::internal::CaptureStderr();
    ch("one\n");
    ch("two\n");
    std::string err = testing::internal::GetCapturedStderr();
    SetMessageHandler(old);
    // Exactly one box despite two lines; this relies on no earlier unbound Cmprintf in the same
    // process, since the warning flag is process-wide.
    EXPECT_EQ(boxes, (Lines{"TCustomMemoが指定されていない状態で\nmprintf()が呼ばれました"}));
    EXPECT_EQ(err, "one\ntwo\n");
}

TEST(ChannelsTest, DebugChannelUnderItsUsualName) {
    testing::internal::CaptureStderr();
    dprintf("finger delta overflow\n");
    dprintf("%d", 7);
    chan::dprintf("\n");
    // The 7 waits in the global channel until chan::dprintf adds the LF, showing that the function
    // and the object share one buffer.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "finger delta overflow\n7\n");
}

TEST(ChannelsTest, LogChannelAppendsWithHeader) {
    testsupport::TScratchDir dir;
    const std::string path = dir / "test.log";
    testsupport::WriteFile(path, "earlier\n");
    {
        Clprintf log;
        ASSERT_TRUE(log.open(path));
        log("line %d\n", 1);
        log("unfinished");  // never delivered
    }
    const std::string text = testsupport::ReadFile(path);
    // The file must begin with the earlier content followed by the header's dot, proving the log
    // was appended to and not truncated.
    ASSERT_EQ(text.rfind("earlier\n.", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 7), "line 1\n");
    // The unfinished text never got its LF, so it is not in the file.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);  // earlier, header, line 1

    Clprintf broken;
    // A folder that does not exist makes open fail and leaves the channel without a log.
    EXPECT_FALSE(broken.open("/nonexistent-folder/x.log"));
    EXPECT_FALSE(broken.IsOpen());
}

TEST(ChannelsTest, DefaultLogIsNamedAfterTheProgram) {
    str path = Clprintf::DefaultPath();
    // The test binary's own name is used, with any extension cut before _dbg.log is added.
    EXPECT_NE(path.find("corelib_channels_test_dbg.log"), str::npos) << path;
}

}  // namespace
