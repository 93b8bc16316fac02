// TQtMemo: a window's multi-line text box (QPlainTextEdit) seen as the form
// library's memo, so that an output channel can append to it. The text is
// exchanged as Shift-JIS bytes with CR LF line ends; positions count bytes
// of that form. The edit is not owned and must outlive the memo.
#pragma once

#include <QPlainTextEdit>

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
    // end in view when it was in view.
    void AppendAtEnd(const AnsiString& text) override;

private:
    int BytesBefore(int qtPosition) const;
    int QtPosition(int bytes) const;

    QPlainTextEdit* mEdit;
};

// Shows ShowMessage texts in a Qt message box from now on.
void InstallQtMessageBox();
