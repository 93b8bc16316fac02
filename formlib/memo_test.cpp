/*
 * Checks that TMemoryMemo appends at the end whatever the selection, clamps selection positions
 * and replaces the selection. It also checks that ShowMessage goes to the handler installed with
 * SetMessageHandler.
 */
#include "formlib/memo.h"

#include <gtest/gtest.h>

#include "formlib/dialogs.h"

namespace {

TEST(TMemoryMemoTest, AppendAtEndKeepsEarlierTextWhereverTheCaretWas) {
    TMemoryMemo memo;
    memo.AppendAtEnd("one\r\n");
    memo.SetSelStart(1);
    memo.SetSelLength(2);  // a user selection must not be replaced
    memo.AppendAtEnd("two\r\n");
    EXPECT_EQ(memo.GetText(), "one\r\ntwo\r\n");
    // After an append the caret sits at the end with an empty selection, whatever was selected
    // before.
    EXPECT_EQ(memo.GetSelStart(), memo.GetTextLen());
    EXPECT_EQ(memo.GetSelLength(), 0);
}

TEST(TMemoryMemoTest, SelectionIsClampedAndReplaced) {
    TMemoryMemo memo;
    memo.SetText("abcdef");
    // Out-of-range starts clamp to 6 and 0; a length of 99 from start 2 clamps to the 4 bytes
    // left.
    memo.SetSelStart(99);
    EXPECT_EQ(memo.GetSelStart(), 6);
    memo.SetSelStart(-4);
    EXPECT_EQ(memo.GetSelStart(), 0);
    memo.SetSelStart(2);
    memo.SetSelLength(99);
    EXPECT_EQ(memo.GetSelLength(), 4);
    memo.SetSelText("X");
    EXPECT_EQ(memo.GetText(), "abX");
}

// Holds the last text Capture received.
AnsiString gShown;
void Capture(const AnsiString& text) { gShown = text; }

TEST(DialogsTest, ShowMessageGoesToTheInstalledHandler) {
    TMessageHandler old = SetMessageHandler(&Capture);
    ShowMessage("hello");
    EXPECT_EQ(gShown, "hello");
    // Putting the old handler back returns the one just installed, which proves Capture was in
    // place and leaves later tests with the previous handler.
    EXPECT_EQ(SetMessageHandler(old), &Capture);
}

}  // namespace
