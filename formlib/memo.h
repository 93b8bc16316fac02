// TCustomMemo: a multi-line text sink with a selection, as the form
// library's memo. Text is appended at the end by selecting the empty range
// after the last byte and replacing the selection. Positions and lengths
// count bytes of the Shift-JIS text. TMemoryMemo keeps the text in memory
// (programs without a window, tests); formlib/qt has the window memo.
#pragma once

#include "formlib/ansistring.h"

class TCustomMemo {
public:
    virtual ~TCustomMemo() = default;
    virtual AnsiString GetText() const = 0;
    virtual int GetTextLen() const { return GetText().Length(); }
    virtual int GetSelStart() const = 0;
    virtual int GetSelLength() const = 0;
    // Positions are clamped to the text.
    virtual void SetSelStart(int position) = 0;
    virtual void SetSelLength(int length) = 0;
    // Replaces the selection by text; the caret then follows the new text.
    virtual void SetSelText(const AnsiString& text) = 0;

    // Appends text at the end, as an output channel does: an empty selection
    // after the last byte is replaced by text. A memo may do this faster.
    virtual void AppendAtEnd(const AnsiString& text) {
        SetSelLength(0);
        SetSelStart(GetTextLen());
        SetSelText(text);
    }
};

class TMemoryMemo : public TCustomMemo {
public:
    AnsiString GetText() const override { return mText; }
    int GetTextLen() const override { return mText.Length(); }
    int GetSelStart() const override { return mSelStart; }
    int GetSelLength() const override { return mSelLength; }
    void SetSelStart(int position) override;
    void SetSelLength(int length) override;
    void SetSelText(const AnsiString& text) override;
    // Appends in place: a channel's many lines cost no copy of the text.
    void AppendAtEnd(const AnsiString& text) override {
        mText += text;
        mSelStart = mText.Length();
        mSelLength = 0;
    }
    void SetText(const AnsiString& text);

private:
    AnsiString mText;
    int mSelStart = 0, mSelLength = 0;
};

// A memo that discards everything written to it (benchmarks bind the memo
// channel to it so progress lines cost nothing to keep).
class TNullMemo : public TCustomMemo {
public:
    AnsiString GetText() const override { return AnsiString(); }
    int GetSelStart() const override { return 0; }
    int GetSelLength() const override { return 0; }
    void SetSelStart(int) override {}
    void SetSelLength(int) override {}
    void SetSelText(const AnsiString&) override {}
};
