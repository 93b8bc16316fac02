// What a window asks of the user, behind a seam shared by every window
// program: the file dialogs with their remembered state, the one-line input
// box, the error box and the questions. The window's logic decides what to
// ask and what the answer does; formlib/qt shows real dialogs
// (qt_prompts.h), tests answer them from a script (scripted_prompts.h).
// Texts are Shift-JIS; the questions and errors are TUiText, which the
// window shows in its language.
#pragma once

#include <utility>
#include <vector>

#include "corelib/str.h"
#include "corelib/ui_text.h"

// An open or save dialog as the window keeps it between uses.
struct TFileDialog {
    str title;            // empty: the default title
    str filter;           // "name|patterns|name|patterns...", patterns separated by ';'
    int filterIndex = 1;  // the chosen filter, counted from 1
    str fileName;         // the last file chosen (shown again next time)
    str initialDir;       // where the dialog starts when no file was chosen
    str defaultExt;       // added to a typed name without an extension
};

// The answers to "the work has changed: save it first?".
enum class TSaveChoice { Save, Discard, Cancel };

// The (name, patterns) pairs of a filter; patterns as written ("*.vy1;*.key").
std::vector<std::pair<str, str>> FilterItems(const str& filter);

class TWindowPrompts {
public:
    virtual ~TWindowPrompts() = default;
    // Runs the dialog; on OK true, with dialog.fileName the chosen file and
    // dialog.filterIndex the filter in use.
    virtual bool Execute(TFileDialog& dialog, bool save) = 0;
    // The one-line input box; on OK true with the text entered.
    virtual bool InputQuery(const str& caption, const str& prompt, str& text) = 0;
    // The error box.
    virtual void ShowError(const TUiText& message) = 0;
    // The question asked before changed work is dropped: Save, Discard or Cancel.
    virtual TSaveChoice AskSaveChanges(const TUiText& question) = 0;
    // A yes/no question; true for yes. No must leave everything as it is
    // (a window that closes on its own answers No).
    virtual bool Confirm(const TUiText& question) = 0;
    // True while the window closes on its own (a signal): the logic then asks
    // nothing more and keeps the user's work the way closing does.
    virtual bool Closing() const { return false; }
};
