/*
 * The Qt side of the memo. The edit holds Unicode with LF line ends, while callers see Shift-JIS
 * bytes with CR LF, so selection offsets are converted between byte counts and edit positions.
 * Appends can be held in mPending, and Flush writes them out; every reader and selection call runs
 * Flush first. Lines the hide filter names are dropped before appending, and messages can go to an
 * information box.
 */
#include "formlib/qt/qt_memo.h"

#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextCursor>
#include <utility>

#include "formlib/dialogs.h"
#include "formlib/qt/shown_text.h"
#include "formlib/qt/sjis.h"

namespace {

// The edit holds LF; the memo's text has CR LF.
AnsiString WithCrLf(const QString& text) {
    QString out = text;
    // "a\nb" becomes "a\r\nb", one byte longer for each line break.
    out.replace(QChar('\n'), QStringLiteral("\r\n"));
    return ToAnsiString(out);
}

QString WithLf(const AnsiString& text) {
    QString out = ToQString(text);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Lone CRs become LF only after CR LF pairs are handled, so a pair gives one LF, not two.
    out.replace(QChar('\r'), QChar('\n'));
    return out;
}

void ShowInMessageBox(const AnsiString& text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                             ToQString(text));
}

}  // namespace

int TQtMemo::BytesBefore(int qtPosition) const {
    // Encodes the text before the position; for edit text "a\nb", position 2 gives "a\r\n", which
    // is 3 bytes.
    return WithCrLf(mEdit->toPlainText().left(qtPosition)).Length();
}

int TQtMemo::QtPosition(int bytes) const {
    if (bytes <= 0) return 0;
    AnsiString all = GetText();
    // Offsets at or past the end map to the edit's end.
    if (bytes >= all.Length()) return static_cast<int>(mEdit->toPlainText().size());
    // Decode the leading bytes (a cut double-byte character is left out), then
    // count CR LF as the edit's single LF.
    AnsiString head = all.SubString(1, bytes);
    int cut = 0;
    for (int i = 1; i <= head.Length(); ++i) {
        // A lead byte skips its trail byte. If the lead is head's last byte, that half character
        // is cut off, so decoding never sees a broken pair.
        if (IsSjisLeadByte(static_cast<unsigned char>(head[i]))) {
            if (i == head.Length()) cut = 1;
            ++i;
        }
    }
    QString q = WithLf(head.SubString(1, head.Length() - cut));
    // The UTF-16 length after CR LF has become LF is the edit position. For bytes 3 of "a\r\nb",
    // head "a\r\n" gives "a\n", so position 2; a cut between CR and LF gives the same.
    return static_cast<int>(q.size());
}

AnsiString TQtMemo::GetText() const {
    // Pending appended text is written out first so that it is part of what is read.
    Flush();
    return WithCrLf(mEdit->toPlainText());
}

int TQtMemo::GetSelStart() const {
    Flush();
    return BytesBefore(mEdit->textCursor().selectionStart());
}

int TQtMemo::GetSelLength() const {
    Flush();
    QTextCursor c = mEdit->textCursor();
    // The byte length is the difference of the two ends' byte offsets, so each double-byte
    // character counts 2.
    return BytesBefore(c.selectionEnd()) - BytesBefore(c.selectionStart());
}

void TQtMemo::SetSelStart(int position) {
    Flush();
    QTextCursor c = mEdit->textCursor();
    c.setPosition(QtPosition(position));
    mEdit->setTextCursor(c);
}

void TQtMemo::SetSelLength(int length) {
    Flush();
    QTextCursor c = mEdit->textCursor();
    int start = c.selectionStart();
    // The end is measured in bytes from the start and mapped back; a negative length collapses the
    // selection at its start.
    int end = QtPosition(BytesBefore(start) + (length > 0 ? length : 0));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    mEdit->setTextCursor(c);
}

void TQtMemo::SetSelText(const AnsiString& text) {
    Flush();
    QTextCursor c = mEdit->textCursor();
    // Replaces the selection, with the caller's CR LF turned into the edit's LF.
    c.insertText(WithLf(text));
    mEdit->setTextCursor(c);
}

void TQtMemo::AppendAtEnd(const AnsiString& text) {
    if (mHideLine) {
        // Whole lines the filter names are left out; a line's start without
        // its end (rare: the channels write whole lines) is kept.
        std::string kept;
        const std::string& in = text.Std();
        size_t start = 0;
        while (start < in.size()) {
            size_t end = in.find('\n', start);
            // Each line keeps its LF; a final piece without one runs to the end of the text.
            end = end == std::string::npos ? in.size() : end + 1;
            std::string_view line(in.data() + start, end - start);
            std::string_view bare = line;
            while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
                bare.remove_suffix(1);
            // The filter sees the line without CR or LF; a final piece without LF is always kept.
            if (line.back() != '\n' || !mHideLine(bare)) kept += line;
            start = end;
        }
        if (kept.empty()) return;
        // A new string is built only when something was dropped; otherwise the original text is
        // appended below.
        if (kept.size() != in.size()) return AppendKept(AnsiString(kept));
    }
    AppendKept(text);
}

void TQtMemo::AppendKept(const AnsiString& text) {
    // While holding, bytes are only collected; they reach the edit on the next Flush.
    if (mHolding) {
        mPending += text.Std();
        return;
    }
    // Earlier pending text goes in first so that appended pieces keep their order.
    Flush();
    InsertAtEnd(text);
}

void TQtMemo::Flush() const {
    if (mPending.empty()) return;
    // mPending is emptied before inserting, so the same text is never written twice.
    AnsiString text(std::move(mPending));
    mPending.clear();
    InsertAtEnd(text);
}

void TQtMemo::InsertAtEnd(const AnsiString& text) const {
    QScrollBar* bar = mEdit->verticalScrollBar();
    // Scrolls to follow new text only if the view was already at the bottom, so a reader of
    // earlier lines stays put.
    bool atEnd = bar->value() == bar->maximum();
    // Each line in the window's language; the memo's readers get those lines.
    QStringList lines = WithLf(text).split(QLatin1Char('\n'));
    // Translated after splitting on LF, so each translation sees exactly one line.
    for (QString& line : lines) line = TranslateShown(line);
    // A separate cursor at the document end leaves the user's cursor and selection untouched.
    QTextCursor c(mEdit->document());
    c.movePosition(QTextCursor::End);
    c.insertText(lines.join(QLatin1Char('\n')));
    if (atEnd) bar->setValue(bar->maximum());
}

void InstallQtMessageBox() { SetMessageHandler(&ShowInMessageBox); }
