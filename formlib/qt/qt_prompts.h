// The window's prompts as Qt dialogs: Qt's own file dialog with the filters
// and remembered state of a TFileDialog, Qt's input box, and the error box
// of formlib/qt. File names pass as the bytes the file system uses.
#pragma once

#include <QString>
#include <QStringList>

#include "corelib/prompts.h"

class QWidget;

// The Qt name filters of a TFileDialog filter ("vy1 (*.vy1 *.key)", "*.*" as "*").
QStringList QtNameFilters(const str& filter);

// A text of the logic in the window's language: its source translated in its
// context (looked up by its Unicode text), then its arguments filled in, in
// one pass, each in the window's language too; a verbatim text as it is.
QString WindowText(const TUiText& text);

class TQtPrompts : public TWindowPrompts {
public:
    explicit TQtPrompts(QWidget* parent = nullptr) : mParent(parent) {}
    void SetParent(QWidget* parent) { mParent = parent; }

    bool Execute(TFileDialog& dialog, bool save) override;
    bool InputQuery(const str& caption, const str& prompt, str& text) override;
    void ShowError(const TUiText& message) override;
    TSaveChoice AskSaveChanges(const TUiText& question) override;
    bool Confirm(const TUiText& question) override;
    bool Closing() const override { return mClosing; }

    // The window is closing on its own (a signal): every dialog open now is
    // closed, and from now on every prompt answers at once, without a
    // dialog, with the answer that keeps the user's work: Cancel for the
    // Save / Discard / Cancel question (never Discard), No for a question
    // (the logic words its questions so that No changes nothing), no file,
    // no text; an error is not shown.
    void CloseDialogs();
    // True while a dialog of these prompts runs, up to the moment its
    // answer is back with the caller.
    bool InDialog() const { return mDepth > 0; }

private:
    QWidget* mParent;
    bool mClosing = false;
    int mDepth = 0;
};
