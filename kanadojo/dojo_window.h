// What Kanadojo's window does apart from Qt: its commands on the practice
// (kanadojo/dojo.h) with their questions and errors through the window's
// prompts, and the dialogs that choose what to practise. The Qt form
// forwards its key presses and menu commands here.
#pragma once

#include <cstdint>
#include <ctime>

#include "corelib/prompts.h"
#include "corelib/ui_text.h"
#include "formlib/fcreate_error.h"
#include "kanadojo/dojo.h"

// The two dialogs that choose what to practise: a layout, then a text.
// They begin in the working folder; once a pair was chosen they show it.
struct TPracticeDialogs {
    TFileDialog layout, text;
    // Dialogs beginning in folder.
    explicit TPracticeDialogs(const str& folder);
    // The dialogs show this pair (absolute paths), each file while it exists.
    void Show(const str& layoutPath, const str& textPath);
};

// The absolute form of path ("" for "").
str AbsolutePath(const str& path);

// Asks for a layout, then a text, until both load into dojo (keyTime as
// the key-time file), each failure shown: true then; false when a dialog is
// cancelled. dojo is not started.
bool ChoosePractice(CDojo& dojo, TWindowPrompts& prompts, TPracticeDialogs& dialogs,
                    const str& keyTime);

class CDojoWindow {
public:
    // dojo is loaded and started; both must outlive this.
    CDojoWindow(CDojo& dojo, TWindowPrompts& prompts);

    CDojo& Dojo() { return mDojo; }
    const CDojo& Dojo() const { return mDojo; }

    void Key(char key, uint32_t ms) { mDojo.Key(key, ms); }
    // Space or Enter: the next line at the end of one. A failed save is shown
    // (the line is counted and saved with the next try).
    void Advance();
    // The free mode or the lessons; when what was typed cannot be saved the
    // error is shown and the mode stays.
    void SetMode(TPracticeMode mode);
    // File > Save: false, with the error shown, when a file could not be
    // written or was left as it is.
    bool Save();
    // Before the window closes: with practice not yet saved, asks Save /
    // Discard / Cancel. True when the window may close: nothing unsaved,
    // Discard, or Save that wrote both files. A failed save is shown and
    // keeps the window open with every file as it was. While the window
    // closes on its own, the practice is saved without a question.
    bool MayClose();

    // File > Open: asks about unsaved practice as closing does, then for a
    // layout and a text (the dialogs show the pair in use), and practises
    // them from now on, in the mode in use. True when it did.
    bool OpenCommand(std::time_t now);
    // File > Recent files: a file that reads as a layout is practised with
    // the text in use, any other file as a text with the layout in use. The
    // new pair replaces the practice only when both files could be read;
    // else the error is shown and the practice goes on as it was.
    bool OpenRecent(const str& path, std::time_t now);

private:
    // Asks Save / Discard / Cancel when practice is not yet saved; true when
    // it may be dropped.
    bool MayDropUnsaved();
    // The practice from now on: fresh (loaded), started in the mode in use.
    void Replace(CDojo&& fresh, std::time_t now);
    // The error of a save, saying that the files are as they were.
    TUiText SaveProblem(const EFileStreamError& e) const;

    CDojo& mDojo;
    TWindowPrompts& mPrompts;
    TPracticeDialogs mDialogs;
};
