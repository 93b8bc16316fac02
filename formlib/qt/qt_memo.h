// TQtMemo: a window's multi-line text box (QPlainTextEdit) seen as the form
// library's memo, so that an output channel can append to it. The text is
// exchanged as Shift-JIS bytes with CR LF line ends; positions count bytes
// of that form. Appended lines are shown in the window's language
// (TranslateShown, formlib/qt/shown_text.h). The edit is not owned and must
// outlive the memo.
#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>

#include "formlib/memo.h"

class TQtMemo : public TCustomMemo {
public:
    explicit TQtMemo(QPlainTextEdit* edit) : mEdit(edit) {}
    QPlainTextEdit* Edit() const { return mEdit; }

    AnsiString GetText() const override;
    int GetSelStart() const override;
    int GetSelLength() const override;
    void SetSelStart(int position) override;
    void SetSelLength(int length) override;
    void SetSelText(const AnsiString& text) override;
    // Inserts at the end without touching the user's selection and keeps the
    // end in view when it was in view. While appends are held, the text is
    // only collected.
    void AppendAtEnd(const AnsiString& text) override;
    // Lines appended from now on for which hide says true (given without
    // their line end) are left out; an empty function keeps every line.
    void SetLineFilter(std::function<bool(std::string_view)> hide) { mHideLine = std::move(hide); }

    // For the life of the object, appends are collected and then inserted in
    // one go: a long run of output lines (a time slice of a search) costs one
    // insertion into the edit instead of one per line. Any other use of the
    // memo inserts what was collected first, so readers never see the
    // difference. Holds may not nest.
    class THold {
    public:
        explicit THold(TQtMemo& memo) : mMemo(memo) { mMemo.mHolding = true; }
        ~THold() {
            mMemo.mHolding = false;
            mMemo.Flush();
        }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TQtMemo& mMemo;
    };

private:
    int BytesBefore(int qtPosition) const;
    int QtPosition(int bytes) const;
    void AppendKept(const AnsiString& text);
    // Inserts the collected appends at the end.
    void Flush() const;
    void InsertAtEnd(const AnsiString& text) const;

    QPlainTextEdit* mEdit;
    bool mHolding = false;
    mutable std::string mPending;  // collected appends (Shift-JIS bytes)
    std::function<bool(std::string_view)> mHideLine;
};

// Shows ShowMessage texts in a Qt message box from now on.
void InstallQtMessageBox();
