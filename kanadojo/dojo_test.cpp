#include "kanadojo/dojo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "formlib/fcreate_error.h"
#include "kanadojo/dojo_test_files.h"
#include "keymodel/pair_table_file.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::TScratchDir;
using testsupport::TWorkingDir;
using testsupport::WriteFile;

// A working folder with the test layout as a bare layout section and a text.
class DojoTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDojoTestFiles();
        mLayout = "best.txt";
        mText = "text.txt";
    }

    // Types the current line with one key every stepMs from startMs.
    void TypeLine(CDojo& dojo, uint32_t startMs, uint32_t stepMs) {
        uint32_t clock = startMs;
        while (!dojo.Line().Finished()) {
            for (char k : dojo.Line().NextKeys()) {
                dojo.Key(k, clock);
                clock += stepMs;
            }
        }
    }

    TScratchDir mDir{"kanadojo"};
    TWorkingDir mEnter{mDir.Path()};
    str mLayout, mText;
};

TEST_F(DojoTest, ALineWritesTheSessionAndThePairTimes) {
    testsupport::TMemoCapture memo;
    CDojo dojo;
    str problem;
    ASSERT_TRUE(dojo.Load(mLayout, mText, "", problem)) << problem;
    dojo.Start(0);
    EXPECT_EQ(Joined(dojo.Line().Target()), "かいがい");  // keys a o a n o
    EXPECT_FALSE(dojo.Advance());                         // not at the end yet
    TypeLine(dojo, 1000, 150);
    ASSERT_TRUE(dojo.Advance());
    // a o a n o, 150 ms apart; in pair-key order (second key, then first).
    EXPECT_EQ(ReadFile(PRACTICE_LOG_FILE), "oa 1 150\r\nan 1 150\r\nao 1 150\r\nno 1 150\r\n");
    const str sessions = ReadFile(SESSIONS_FILE);
    TSessionRecord r;
    ASSERT_TRUE(ParseSessionLine(sessions.substr(0, sessions.find('\r')), r)) << sessions;
    EXPECT_EQ(r.mode, "free");
    EXPECT_EQ(r.figures.lines, 1);
    EXPECT_EQ(r.figures.kana, 4u);
    EXPECT_EQ(r.figures.keys, 5u);
    EXPECT_EQ(r.figures.keysMs, 600u);

    // Half a line more, then Save (as closing does): the unfinished line's
    // pairs count, the session stays one line, and the next start adds to both.
    dojo.Key('a', 5000);
    dojo.Key('o', 5100);
    dojo.Save();
    EXPECT_EQ(ReadFile(PRACTICE_LOG_FILE), "oa 1 150\r\nan 1 150\r\nao 2 250\r\nno 1 150\r\n");
    CDojo next;
    ASSERT_TRUE(next.Load(mLayout, mText, "", problem));
    next.Start(0);
    ASSERT_EQ(next.History().size(), 1u);
    EXPECT_EQ(next.History()[0].figures.keys, 7u);
    TypeLine(next, 9000, 100);
    next.Advance();
    EXPECT_EQ(ReadFile(PRACTICE_LOG_FILE), "oa 2 250\r\nan 2 250\r\nao 3 350\r\nno 2 250\r\n");
    const str both = ReadFile(SESSIONS_FILE);
    ASSERT_EQ(std::count(both.begin(), both.end(), '\n'), 2);
    const size_t cut = both.find("\r\n");
    TSessionRecord first, second;
    ASSERT_TRUE(ParseSessionLine(both.substr(0, cut), first));
    ASSERT_TRUE(ParseSessionLine(both.substr(cut + 2), second));
    EXPECT_EQ(first.figures.keys, 7u);
    EXPECT_EQ(second.figures.keys, 5u);
}

// The sessions file names the mode each session's lines were typed in; a
// change of mode keeps what came before as a session of its own, and the
// key-pair times of both are kept.
TEST_F(DojoTest, EachSessionRecordsTheModeItsLinesWereTypedIn) {
    testsupport::TMemoCapture memo;
    const struct {
        TPracticeMode first, second;
        const char *firstName, *secondName;
    } cases[] = {{TPracticeMode::Free, TPracticeMode::Lesson, "free", "lesson"},
                 {TPracticeMode::Lesson, TPracticeMode::Free, "lesson", "free"}};
    for (const auto& c : cases) {
        std::filesystem::remove(SESSIONS_FILE);
        std::filesystem::remove(PRACTICE_LOG_FILE);
        CDojo dojo;
        str problem;
        ASSERT_TRUE(dojo.Load(mLayout, mText, "", problem)) << problem;
        dojo.Start(0);
        dojo.SetMode(c.first);
        TypeLine(dojo, 1000, 100);
        ASSERT_TRUE(dojo.Advance());
        dojo.SetMode(c.first);  // the same mode again: still one session
        dojo.SetMode(c.second);
        TypeLine(dojo, 5000, 100);
        ASSERT_TRUE(dojo.Advance());
        dojo.Save();
        const str sessions = ReadFile(SESSIONS_FILE);
        ASSERT_EQ(std::count(sessions.begin(), sessions.end(), '\n'), 2) << sessions;
        const size_t cut = sessions.find("\r\n");
        TSessionRecord first, second;
        ASSERT_TRUE(ParseSessionLine(sessions.substr(0, cut), first)) << sessions;
        ASSERT_TRUE(ParseSessionLine(sessions.substr(cut + 2), second)) << sessions;
        EXPECT_EQ(first.mode, c.firstName);
        EXPECT_EQ(first.figures.lines, 1);
        EXPECT_EQ(second.mode, c.secondName);
        EXPECT_EQ(second.figures.lines, 1);
        ASSERT_EQ(dojo.History().size(), 1u);
        // Every key pair of both lines is in the key-time file.
        CPairTable log;
        ASSERT_EQ(LoadPairTableFile(log, PRACTICE_LOG_FILE), 0);
        uint64_t pairs = 0;
        for (const str& line : log.TableLines()) pairs += std::stoull(line.substr(3));
        EXPECT_EQ(pairs, first.figures.keys - 1 + second.figures.keys - 1) << c.firstName;
    }
}

TEST_F(DojoTest, FilesThatCannotBeUsedAreNamed) {
    const str folder = mDir.Path();
    const str latin = mDir.Write("latin.txt", "no kana here\n");
    const str junk = mDir.Write("junk.txt", "nothing of a layout\n");
    const struct {
        str layout, text, keyTime, problem;
    } cases[] = {
        {"missing.vy1", mText, "", "missing.vy1: cannot be read"},
        {junk, mText, "", junk + ": holds no layout (no KEY lines)"},
        {mLayout, "missing.txt", "", "cannot open missing.txt: No such file or directory"},
        {mLayout, folder, "", "cannot open " + folder + ": Is a directory"},
        {mLayout, latin, "", latin + ": holds no kana this layout types"},
        {mLayout, mText, "missing.log", "missing.log: cannot be read"},
        {mLayout, mText, junk, junk + ": holds no key-pair times"},
    };
    for (const auto& c : cases) {
        CDojo dojo;
        str problem;
        EXPECT_FALSE(dojo.Load(c.layout, c.text, c.keyTime, problem)) << c.problem;
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
    }
}

TEST_F(DojoTest, OfALongTextOnlyTheWholeLinesOfItsStartAreUsed) {
    std::string text;
    while (text.size() < PRACTICE_TEXT_MAX + 20000) text += "\xB6\xB2\xC5\r\n";  // ｶｲﾅ
    const str path = mDir.Write("long.txt", text);
    CDojo dojo;
    str problem;
    ASSERT_TRUE(dojo.Load(mLayout, path, "", problem)) << problem;
    EXPECT_EQ(dojo.FreeLineCount(), PRACTICE_TEXT_MAX / 5);  // no part of a line
}

TEST_F(DojoTest, ExpectedSpeedComesFromTheKeyTimeFile) {
    const str keyTimes = mDir.Write("save.log", "ao 1 200\r\noa 1 200\r\nan 1 100\r\nno 1 100\r\n");
    CDojo dojo;
    str problem;
    ASSERT_TRUE(dojo.Load(mLayout, mText, keyTimes, problem)) << problem;
    dojo.Start(0);
    // かいがい: from a to o a n o = 200 + 200 + 100 + 100 ms for three kana.
    ASSERT_TRUE(dojo.ExpectedKanaPerMinute(dojo.Line()).has_value());
    EXPECT_NEAR(*dojo.ExpectedKanaPerMinute(dojo.Line()), 3 * 60000.0 / 600, 1e-9);
}

TEST_F(DojoTest, AnUnreadableSessionsFileIsNeverWrittenOver) {
    testsupport::TMemoCapture memo;
    std::filesystem::create_directory(SESSIONS_FILE);  // exists, cannot be read as a file
    CDojo dojo;
    str problem;
    ASSERT_TRUE(dojo.Load(mLayout, mText, "", problem));
    dojo.Start(0);
    EXPECT_NE(memo.Text().find("cannot read practice-sessions.txt"), std::string::npos);
    TypeLine(dojo, 0, 100);
    EXPECT_NO_THROW(dojo.Advance());
    EXPECT_TRUE(std::filesystem::is_directory(SESSIONS_FILE));
}

// A practice.log that is not a key-time file, and files another program
// changed on disk since the start, are left byte for byte as they are.
TEST_F(DojoTest, FilesItDidNotReadWholeAreNeverWrittenOver) {
    const str notes = "my notes about practice\r\nab 1 2\r\n";
    WriteFile(PRACTICE_LOG_FILE, notes);
    {
        testsupport::TMemoCapture memo;
        CDojo dojo;
        str problem;
        ASSERT_TRUE(dojo.Load(mLayout, mText, "", problem));
        dojo.Start(0);
        EXPECT_NE(memo.Text().find("practice.log is not a key-time file (line 1)"),
                  std::string::npos)
            << memo.Text();
        TypeLine(dojo, 0, 100);
        EXPECT_NO_THROW(dojo.Advance());
        EXPECT_EQ(ReadFile(PRACTICE_LOG_FILE), notes);
    }
    std::filesystem::remove(PRACTICE_LOG_FILE);
    CDojo dojo;
    str problem;
    ASSERT_TRUE(dojo.Load(mLayout, mText, "", problem));
    dojo.Start(0);
    TypeLine(dojo, 0, 100);
    ASSERT_TRUE(dojo.Advance());
    for (const char* file : {SESSIONS_FILE, PRACTICE_LOG_FILE}) {
        SCOPED_TRACE(file);
        const str theirs = ReadFile(file) + "zz 1 1\r\n";
        WriteFile(file, theirs);
        dojo.Key('a', 90000);
        dojo.Key('o', 90100);
        EXPECT_THROW(dojo.Save(), EFCreateError);
        EXPECT_EQ(ReadFile(file), theirs);
    }
}

}  // namespace
