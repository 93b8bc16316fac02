/*
 * Keeps TMemoryMemo's selection inside its text, start in 0..Length and length in 0..Length -
 * start, and replaces the selection in place.
 */
#include "formlib/memo.h"

#include <algorithm>

void TMemoryMemo::SetSelStart(int position) {
    mSelStart = std::clamp(position, 0, mText.Length());
    // Moving the start may shorten the selection: on "abcdef" with start 2 and length 4, start 5
    // cuts the length to 1.
    mSelLength = std::min(mSelLength, mText.Length() - mSelStart);
}

void TMemoryMemo::SetSelLength(int length) {
    mSelLength = std::clamp(length, 0, mText.Length() - mSelStart);
}

void TMemoryMemo::SetSelText(const AnsiString& text) {
    std::string bytes = mText.Std();
    bytes.replace(static_cast<size_t>(mSelStart), static_cast<size_t>(mSelLength), text.Std());
    mText = AnsiString(std::move(bytes));
    // The caret lands after the inserted text: "abcdef" with start 2, length 4 replaced by "X"
    // gives "abX" with the caret at 3.
    mSelStart += text.Length();
    mSelLength = 0;
}

void TMemoryMemo::SetText(const AnsiString& text) {
    mText = text;
    mSelStart = 0;
    mSelLength = 0;
}
