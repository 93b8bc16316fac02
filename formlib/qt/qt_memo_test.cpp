/*
 * Exercises TQtMemo on a real QPlainTextEdit under the shared offscreen QApplication. It covers
 * appends that leave the user's selection alone, selection positions counted in Shift-JIS bytes
 * with CR LF, held appends reaching the edit as one document change, the memo channel writing
 * whole lines, the line filter, and ShowMessage shown in a Qt message box. Most tests check both
 * the edit's Unicode text with LF and the memo's byte text with CR LF.
 */
#include "formlib/qt/qt_memo.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "corelib/channels.h"
#include "formlib/dialogs.h"
#include "formlib/qt/qt_test_app.h"

namespace {

const char kNi[] = "\x93\xf1";  // a kanji, Shift-JIS

TEST(TQtMemoTest, AppendAtEndAddsToTheEditAndLeavesTheUserSelection) {
    QPlainTextEdit edit;
    TQtMemo memo(&edit);
    memo.AppendAtEnd("one\r\n");
    memo.SetSelStart(0);
    memo.SetSelLength(2);
    memo.AppendAtEnd(AnsiString(kNi) + "\r\n");
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("one\n\xE4\xBA\x8C\n"));
    EXPECT_EQ(memo.GetText(), AnsiString("one\r\n") + kNi + "\r\n");
    // "one" is 3 bytes, CR LF 2, the kanji 2 and CR LF 2 again, 9 bytes in all, while the edit
    // holds only 6 characters.
    EXPECT_EQ(memo.GetTextLen(), 9);
    EXPECT_EQ(memo.GetSelStart(), 0);
    EXPECT_EQ(memo.GetSelLength(), 2);
}

TEST(TQtMemoTest, SelectionCountsShiftJisBytesAndCrLf) {
    QPlainTextEdit edit;
    TQtMemo memo(&edit);
    memo.SetSelText(AnsiString("a\r\n") + kNi + "b");  // bytes: a CR LF 0x93 0xF1 b
    // The caret ends after the inserted text: a (1) + CR LF (2) + two kanji bytes (2) + b (1) = 6.
    EXPECT_EQ(memo.GetSelStart(), 6);
    memo.SetSelStart(3);  // before the kanji
    // Starting at byte 3 with length 2 covers exactly the two bytes of the kanji, which the next
    // SetSelText replaces with X.
    memo.SetSelLength(2);
    EXPECT_EQ(memo.GetSelLength(), 2);
    memo.SetSelText("X");
    EXPECT_EQ(memo.GetText(), "a\r\nXb");
    memo.SetSelStart(99);
    // A start past the end is clamped to the byte length of "a\r\nXb", which is 5.
    EXPECT_EQ(memo.GetSelStart(), 5);
    memo.SetSelStart(4);  // the middle of a CR LF pair stays before the LF
    memo.SetSelText("");
    EXPECT_EQ(memo.GetText(), "a\r\nXb");
}

TEST(TQtMemoTest, HeldAppendsReachTheEditInOneGoAndReadersSeeThemAtOnce) {
    QPlainTextEdit edit;
    TQtMemo memo(&edit);
    memo.AppendAtEnd("old\r\n");
    int changes = 0;
    QObject::connect(edit.document(), &QTextDocument::contentsChange,
                     [&](int, int, int) { ++changes; });
    {
        TQtMemo::THold hold(memo);
        memo.AppendAtEnd("a\r\n");
        memo.AppendAtEnd(AnsiString(std::string(kNi, 1)));  // a character split over two appends
        memo.AppendAtEnd(AnsiString(std::string(kNi + 1, 1)) + "\r\n");
        // While the hold lives, the edit still shows only the earlier line and no contentsChange
        // has fired.
        EXPECT_EQ(edit.toPlainText(), "old\n");
        EXPECT_EQ(changes, 0);
        memo.AppendAtEnd("b\r\n");
    }
    // Leaving the block ran the hold's destructor, which inserted all four appends as a single
    // change.
    EXPECT_EQ(changes, 1);
    // The two halves of the split character were joined as bytes before decoding, so the kanji
    // shows whole.
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("old\na\n\xE4\xBA\x8C\nb\n"));

    // A reader of the memo while appends are held sees them.
    TQtMemo::THold hold(memo);
    memo.AppendAtEnd("c\r\n");
    // GetText flushes the collected text first, so the reader sees "c" although the hold is still
    // open.
    EXPECT_EQ(memo.GetText(), AnsiString("old\r\na\r\n") + kNi + "\r\nb\r\nc\r\n");
    EXPECT_EQ(edit.toPlainText().right(2), "c\n");
}

TEST(TQtMemoTest, TheMemoChannelWritesWholeLinesIntoTheWindowMemo) {
    QPlainTextEdit edit;
    TQtMemo memo(&edit);
    Cmprintf channel;
    channel.SetMemo(&memo);
    channel("%s St1Init", "12:00:00");
    EXPECT_TRUE(edit.toPlainText().isEmpty());  // no LF yet
    channel("\n%d\n", 7);
    // The channel's LF line ends are LF in the edit and CR LF in the memo's bytes.
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("12:00:00 St1Init\n7\n"));
    EXPECT_EQ(memo.GetText(), "12:00:00 St1Init\r\n7\r\n");
}

// The line filter leaves out whole lines it names, in one append or held,
// and keeps the rest in order; switched off, every line shows again.
TEST(TQtMemoTest, TheLineFilterLeavesOutTheLinesItNames) {
    QPlainTextEdit edit;
    TQtMemo memo(&edit);
    // rfind at position 0 tests for a prefix, so only lines beginning with "skip" are hidden.
    memo.SetLineFilter([](std::string_view line) { return line.rfind("skip", 0) == 0; });
    memo.AppendAtEnd(AnsiString("one\r\nskip 1\r\ntwo\r\n"));
    memo.AppendAtEnd(AnsiString("skip 2\r\n"));
    {
        TQtMemo::THold hold(memo);
        memo.AppendAtEnd(AnsiString("skip 3\r\nthree\r\n"));
    }
    // Text without a line end is not yet a whole line, so the filter does not apply to it and it
    // shows.
    memo.AppendAtEnd(AnsiString("skip but no line end"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("one\ntwo\nthree\nskip but no line end"));
    memo.SetLineFilter(nullptr);
    // The leading CR LF ends the earlier open line; with no filter, "skip 4" is shown.
    memo.AppendAtEnd(AnsiString("\r\nskip 4\r\n"));
    EXPECT_TRUE(edit.toPlainText().endsWith(QStringLiteral("skip 4\n")));
}

TEST(QtMessageBoxTest, ShowMessageOpensABoxWithTheDecodedText) {
    // The previous handler is saved here and restored at the end, so later tests see ShowMessage
    // as before.
    TMessageHandler old = SetMessageHandler(nullptr);
    InstallQtMessageBox();
    QString seen;
    // ShowMessage blocks in the box's modal loop; this zero-delay timer fires inside that loop,
    // reads the text and accepts the box so ShowMessage can return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            seen = box->text();
            box->accept();
        }
    });
    ShowMessage(kNi);
    EXPECT_EQ(seen, QString::fromUtf8("\xE4\xBA\x8C"));
    SetMessageHandler(old);
}

}  // namespace
