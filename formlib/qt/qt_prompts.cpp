/*
 * Implements the window's prompts with Qt dialogs. Each prompt first gives its work-keeping answer
 * at once when closing has begun. Otherwise it counts itself in mDepth with a TDialogDepth guard
 * while the dialog runs, then checks mClosing again, because CloseDialogs may reject a dialog
 * while it is running. Texts from the logic go from Shift-JIS to Unicode and are translated; file
 * names use QFile's file-system encoding instead.
 */
#include "formlib/qt/qt_prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "formlib/qt/error_box.h"
#include "formlib/qt/sjis.h"

namespace {

// File names skip the Shift-JIS conversion, so the bytes the logic holds stay the bytes the file
// system uses.
QString FromFileSystem(const str& path) { return QFile::decodeName(QByteArray(path.c_str())); }
str ToFileSystem(const QString& path) { return str(QFile::encodeName(path).toStdString()); }

// Counts a running dialog for InDialog.
class TDialogDepth {
public:
    // The destructor undoes the count on every way out of the prompt, so InDialog turns false as
    // soon as the prompt returns.
    explicit TDialogDepth(int& depth) : mDepth(depth) { ++mDepth; }
    ~TDialogDepth() { --mDepth; }
    TDialogDepth(const TDialogDepth&) = delete;
    TDialogDepth& operator=(const TDialogDepth&) = delete;

private:
    int& mDepth;
};

// A text of the logic in the window's language. Each program lists the
// texts its logic asks with (dialog titles, names of file kinds) in the
// context "TQtPrompts" of its own translation files.
QString Translated(const str& text) {
    const QString unicode = ToQString(AnsiString(text));
    if (unicode.isEmpty()) return unicode;
    // The lookup key is the UTF-8 of the Unicode text, so the translation files list these texts
    // in Unicode, not Shift-JIS.
    return QCoreApplication::translate("TQtPrompts", unicode.toUtf8().constData());
}

// The caption of the message boxes: the program's name.
QString BoxTitle(QWidget* parent) {
    const QString name = QCoreApplication::applicationName();
    if (!name.isEmpty()) return name;
    // Without an application name, the parent's title is used; with no parent either, the caption
    // is empty.
    return parent ? parent->windowTitle() : QString();
}

}  // namespace

QString WindowText(const TUiText& text) {
    // A verbatim text is neither translated nor filled.
    if (text.IsVerbatim()) return ToQString(AnsiString(text.VerbatimText()));
    const QString source = ToQString(AnsiString(text.Source()));
    const QString pattern =
        QCoreApplication::translate(text.Context(), source.toUtf8().constData());
    // Filled in as UTF-8: '%' and the digits are never part of another character.
    std::vector<str> args;
    // Each argument is itself a TUiText and is translated the same way, recursively, before it is
    // filled in.
    for (const TUiText& a : text.Args()) args.push_back(str(WindowText(a).toStdString()));
    // QString::fromStdString reads the filled bytes as UTF-8, the same encoding the pattern and
    // arguments were turned into.
    return QString::fromStdString(FillArguments(str(pattern.toStdString()), args));
}

QStringList QtNameFilters(const str& filter) {
    QStringList out;
    // For example, an item named "vy1" with patterns "*.vy1;*.key" becomes "vy1 (*.vy1 *.key)",
    // with the name translated.
    for (const auto& [name, patterns] : FilterItems(filter)) {
        QStringList globs;
        // SkipEmptyParts drops empty pieces, such as the one after a trailing ';'.
        for (const QString& p : ToQString(AnsiString(patterns)).split(';', Qt::SkipEmptyParts))
            globs << (p == "*.*" ? QStringLiteral("*") : p);
        out << Translated(name) + " (" + globs.join(' ') + ")";
    }
    return out;
}

bool TQtPrompts::Execute(TFileDialog& dialog, bool save) {
    if (mClosing) return false;
    TDialogDepth depth(mDepth);
    QFileDialog box(mParent, Translated(dialog.title));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(dialog.filter);
    box.setNameFilters(filters);
    // filterIndex counts from 1; 0 or a value past the list leaves the dialog's own choice of
    // filter.
    if (dialog.filterIndex >= 1 && dialog.filterIndex <= filters.size())
        box.selectNameFilter(filters[dialog.filterIndex - 1]);
    if (!dialog.defaultExt.empty()) box.setDefaultSuffix(ToQString(AnsiString(dialog.defaultExt)));
    // A given file name wins over initialDir: its folder is opened and its name preselected.
    if (!dialog.fileName.empty()) {
        QFileInfo chosen(FromFileSystem(dialog.fileName));
        box.setDirectory(chosen.absolutePath());
        box.selectFile(chosen.fileName());
    } else if (!dialog.initialDir.empty()) {
        box.setDirectory(FromFileSystem(dialog.initialDir));
    }
    // A dialog rejected by CloseDialogs, or one that ends after closing began, yields no file.
    if (box.exec() != QDialog::Accepted || mClosing || box.selectedFiles().isEmpty()) return false;
    dialog.fileName = ToFileSystem(box.selectedFiles().first());
    // The chosen filter is found again by its text; choosing the second filter stores 2, and a
    // text not found leaves filterIndex as it was.
    const int index = static_cast<int>(filters.indexOf(box.selectedNameFilter()));
    if (index >= 0) dialog.filterIndex = index + 1;
    return true;
}

bool TQtPrompts::InputQuery(const str& caption, const str& prompt, str& text) {
    if (mClosing) return false;
    TDialogDepth depth(mDepth);
    bool ok = false;
    QString answer = QInputDialog::getText(mParent, Translated(caption), Translated(prompt),
                                           QLineEdit::Normal, ToQString(AnsiString(text)), &ok);
    // ok is false when the user cancels, and the text is then left unchanged.
    if (!ok || mClosing) return false;
    text = ToAnsiString(answer).Std();
    return true;
}

void TQtPrompts::ShowError(const TUiText& message) {
    if (mClosing) return;
    TDialogDepth depth(mDepth);
    // The translated text goes back to Shift-JIS because ShowErrorBox takes an AnsiString.
    ShowErrorBox(ToAnsiString(WindowText(message)));
}

TSaveChoice TQtPrompts::AskSaveChanges(const TUiText& question) {
    if (mClosing) return TSaveChoice::Cancel;
    TDialogDepth depth(mDepth);
    const QMessageBox::StandardButton b = QMessageBox::question(
        mParent, BoxTitle(mParent), WindowText(question),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // A box rejected during closing may still report a button, so mClosing is checked first; the
    // answer is then Cancel, never Discard.
    if (mClosing) return TSaveChoice::Cancel;
    if (b == QMessageBox::Save) return TSaveChoice::Save;
    if (b == QMessageBox::Discard) return TSaveChoice::Discard;
    return TSaveChoice::Cancel;
}

bool TQtPrompts::Confirm(const TUiText& question) {
    if (mClosing) return false;
    TDialogDepth depth(mDepth);
    const bool yes = QMessageBox::question(mParent, BoxTitle(mParent), WindowText(question),
                                           QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::Yes) == QMessageBox::Yes;
    // Even a Yes turns into No when closing started while the box was open.
    return yes && !mClosing;
}

void TQtPrompts::CloseDialogs() {
    // The flag is set before the dialogs are rejected, so the prompts that return from them, and
    // any later prompt, answer without a dialog.
    mClosing = true;
    // Any modal dialog of the window: ours, the error box of a command, About.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        // Only visible modal dialogs are rejected; other top-level widgets are left alone.
        if (dialog && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
}
